<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CommandLine</name>
    <message>
        <source>Try &apos;zaffle --help&apos;.</source>
        <translation>Weitere Informationen mit &apos;zaffle --help&apos;.</translation>
    </message>
    <message>
        <source>A self-running cat race: four cats run to a green finish line in one window until you close it.</source>
        <translation>Ein Katzenrennen, das von selbst abläuft: Vier Katzen laufen in einem Fenster zu einer grünen Ziellinie, bis du es schließt.</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>Zeigt diese Hilfe an.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Zeigt die Version an.</translation>
    </message>
    <message>
        <source>Qt&apos;s own options, such as -platform and -display, work too.</source>
        <translation>Die Optionen von Qt selbst, etwa -platform und -display, funktionieren ebenfalls.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument &apos;%1&apos;.</translation>
    </message>
</context>
</TS>
