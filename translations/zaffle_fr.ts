<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CommandLine</name>
    <message>
        <source>Try &apos;zaffle --help&apos;.</source>
        <translation>Essayez «&#xa0;zaffle --help&#xa0;».</translation>
    </message>
    <message>
        <source>A self-running cat race: four cats run to a green finish line in one window until you close it.</source>
        <translation>Une course de chats qui se déroule toute seule&#xa0;: quatre chats courent vers une ligne d&apos;arrivée verte dans une fenêtre, jusqu&apos;à ce que vous la fermiez.</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>Affiche cette aide.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Affiche la version.</translation>
    </message>
    <message>
        <source>Qt&apos;s own options, such as -platform and -display, work too.</source>
        <translation>Les options propres à Qt, comme -platform et -display, fonctionnent aussi.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argument inattendu «&#xa0;%1&#xa0;».</translation>
    </message>
</context>
</TS>
