#!/usr/bin/python3
"""Prints a dBASE table as an independent reader sees it.

Usage: dbf_dump.py TABLE

Lines: the header (version, record count, header and record lengths), one
line per field, then the active records and the deleted records in file
order, values separated by "|", and the byte after the last record.
"""
import sys

from dbfread import DBF


def show(value):
    if value is None:
        return "None"
    if hasattr(value, "isoformat"):
        return value.isoformat()
    return str(value)


def main(path):
    table = DBF(path, load=True, lowernames=False, char_decode_errors="strict")
    header = table.header
    print("version", header.dbversion)
    print("records", header.numrecords)
    print("headerlen", header.headerlen)
    print("recordlen", header.recordlen)
    for field in table.fields:
        print("field", field.name, field.type, field.length, field.decimal_count)
    for record in table.records:
        print("active", "|".join(show(v) for v in record.values()))
    for record in table.deleted:
        print("deleted", "|".join(show(v) for v in record.values()))
    with open(path, "rb") as raw:
        raw.seek(header.headerlen + header.numrecords * header.recordlen)
        print("end", raw.read(1).hex(), "size", raw.seek(0, 2))


if __name__ == "__main__":
    main(sys.argv[1])
