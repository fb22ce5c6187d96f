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
<context>
    <name>NewLocaleDialog</name>
    <message>
        <source>Add new locale</source>
        <translation>Neue Sprache</translation>
    </message>
    <message>
        <source>Any Country</source>
        <translation>Jedes Land</translation>
    </message>
    <message>
        <source>Germany</source>
        <translation>Deutschland</translation>
    </message>
</context>
</TS>
