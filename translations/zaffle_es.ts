<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>CommandLine</name>
    <message>
        <source>Try &apos;zaffle --help&apos;.</source>
        <translation>Prueba «zaffle --help».</translation>
    </message>
    <message>
        <source>A self-running cat race in one window: four cats run to a green finish line, and the winner runs victory laps and falls asleep.</source>
        <translation>Una carrera de gatos que avanza sola en una ventana: cuatro gatos corren hacia una línea de meta verde, y el ganador da vueltas de honor y se queda dormido.</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>Muestra esta ayuda.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Muestra la versión.</translation>
    </message>
    <message>
        <source>Qt&apos;s own options, such as -platform and -display, work too.</source>
        <translation>Las opciones propias de Qt, como -platform y -display, también funcionan.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argumento inesperado «%1».</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Uso: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[opciones]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Opciones:</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Opción desconocida «%1».</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Opciones desconocidas: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Falta el valor tras «%1».</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Valor inesperado tras «%1».</translation>
    </message>
</context>
<context>
    <name>StartUpMessages</name>
    <message>
        <source>the Qt platform plugin &quot;%1&quot; is not installed</source>
        <translation>el complemento de plataforma de Qt «%1» no está instalado</translation>
    </message>
    <message>
        <source>the Qt platform plugin &quot;%1&quot; is not installed (installed: %2)</source>
        <translation>el complemento de plataforma de Qt «%1» no está instalado (instalados: %2)</translation>
    </message>
    <message>
        <source>the Qt platform plugin &quot;%1&quot; could not be loaded</source>
        <translation>no se pudo cargar el complemento de plataforma de Qt «%1»</translation>
    </message>
    <message>
        <source>the Qt platform plugin &quot;%1&quot; could not be loaded (QT_DEBUG_PLUGINS=1 shows why)</source>
        <translation>no se pudo cargar el complemento de plataforma de Qt «%1» (QT_DEBUG_PLUGINS=1 muestra por qué)</translation>
    </message>
    <message>
        <source>no display found (check DISPLAY or WAYLAND_DISPLAY)</source>
        <translation>no se encontró ninguna pantalla (comprueba DISPLAY o WAYLAND_DISPLAY)</translation>
    </message>
    <message>
        <source>zaffle: cannot open the window: %1</source>
        <translation>zaffle: no se puede abrir la ventana: %1</translation>
    </message>
</context>
</TS>
