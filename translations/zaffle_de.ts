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
        <source>A self-running cat race in one window: four cats run to a green finish line, and the winner runs victory laps and falls asleep.</source>
        <translation>Ein Katzenrennen in einem Fenster, das von selbst abläuft: Vier Katzen laufen zu einer grünen Ziellinie, und die Siegerin läuft Ehrenrunden und schläft ein.</translation>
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
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Aufruf: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[Optionen]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Unbekannte Optionen: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Nach &apos;%1&apos; fehlt der Wert.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Unerwarteter Wert nach &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>StartUpMessages</name>
    <message>
        <source>the Qt platform plugin &quot;%1&quot; is not installed</source>
        <translation>das Qt-Plattform-Plugin &quot;%1&quot; ist nicht installiert</translation>
    </message>
    <message>
        <source>the Qt platform plugin &quot;%1&quot; is not installed (installed: %2)</source>
        <translation>das Qt-Plattform-Plugin &quot;%1&quot; ist nicht installiert (installiert: %2)</translation>
    </message>
    <message>
        <source>the Qt platform plugin &quot;%1&quot; could not be loaded</source>
        <translation>das Qt-Plattform-Plugin &quot;%1&quot; konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>the Qt platform plugin &quot;%1&quot; could not be loaded (QT_DEBUG_PLUGINS=1 shows why)</source>
        <translation>das Qt-Plattform-Plugin &quot;%1&quot; konnte nicht geladen werden (QT_DEBUG_PLUGINS=1 zeigt, warum)</translation>
    </message>
    <message>
        <source>no display found (check DISPLAY or WAYLAND_DISPLAY)</source>
        <translation>keine Anzeige gefunden (prüfen Sie DISPLAY oder WAYLAND_DISPLAY)</translation>
    </message>
    <message>
        <source>zaffle: cannot open the window: %1</source>
        <translation>zaffle: Das Fenster kann nicht geöffnet werden: %1</translation>
    </message>
</context>
</TS>
