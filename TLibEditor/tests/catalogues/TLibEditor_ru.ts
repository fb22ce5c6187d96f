<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>TreeModel</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
</context>
<context>
    <name>ViewProject</name>
    <message>
        <source>New library</source>
        <translation>Новая библиотека</translation>
    </message>
</context>
</TS>
