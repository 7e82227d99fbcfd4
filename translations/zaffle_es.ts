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
        <source>A self-running cat race: four cats run to a green finish line in one window until you close it.</source>
        <translation>Una carrera de gatos que avanza sola: cuatro gatos corren hacia una línea de meta verde en una ventana hasta que la cierres.</translation>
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
</TS>
