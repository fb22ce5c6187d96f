<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TreeModel</name>
    <message>
        <source>Name</source>
        <translation>Bezeichnung</translation>
    </message>
</context>
</TS>
