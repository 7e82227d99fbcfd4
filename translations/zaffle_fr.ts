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
        <source>A self-running cat race in one window: four cats run to a green finish line, and the winner runs victory laps and falls asleep.</source>
        <translation>Une course de chats qui se déroule toute seule dans une fenêtre&#xa0;: quatre chats courent vers une ligne d&apos;arrivée verte, puis le vainqueur fait des tours d&apos;honneur et s&apos;endort.</translation>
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
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Utilisation&#xa0;: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[options]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options&#xa0;:</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Option inconnue «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Options inconnues&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Valeur manquante après «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Valeur inattendue après «&#xa0;%1&#xa0;».</translation>
    </message>
</context>
<context>
    <name>StartUpMessages</name>
    <message>
        <source>the Qt platform plugin &quot;%1&quot; is not installed</source>
        <translation>le module de plateforme Qt «&#xa0;%1&#xa0;» n&apos;est pas installé</translation>
    </message>
    <message>
        <source>the Qt platform plugin &quot;%1&quot; is not installed (installed: %2)</source>
        <translation>le module de plateforme Qt «&#xa0;%1&#xa0;» n&apos;est pas installé (installés&#xa0;: %2)</translation>
    </message>
    <message>
        <source>the Qt platform plugin &quot;%1&quot; could not be loaded</source>
        <translation>le module de plateforme Qt «&#xa0;%1&#xa0;» n&apos;a pas pu être chargé</translation>
    </message>
    <message>
        <source>the Qt platform plugin &quot;%1&quot; could not be loaded (QT_DEBUG_PLUGINS=1 shows why)</source>
        <translation>le module de plateforme Qt «&#xa0;%1&#xa0;» n&apos;a pas pu être chargé (QT_DEBUG_PLUGINS=1 dit pourquoi)</translation>
    </message>
    <message>
        <source>no display found (check DISPLAY or WAYLAND_DISPLAY)</source>
        <translation>aucun affichage trouvé (vérifiez DISPLAY ou WAYLAND_DISPLAY)</translation>
    </message>
    <message>
        <source>zaffle: cannot open the window: %1</source>
        <translation>zaffle: impossible d&apos;ouvrir la fenêtre&#xa0;: %1</translation>
    </message>
</context>
</TS>
