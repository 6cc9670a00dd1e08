#!/usr/bin/python3
"""Reads a .docx with python-docx and prints what a reader sees as JSON:
the body as a list of blocks (a paragraph's text, or a table as rows of cell
texts) and the text of each section's default header."""
import json
import sys

import docx
from docx.table import Table
from docx.text.paragraph import Paragraph


def blocks(element, parent):
    out = []
    for child in element.iterchildren():
        tag = child.tag.rsplit('}', 1)[-1]
        if tag == 'p':
            out.append(Paragraph(child, parent).text)
        elif tag == 'tbl':
            table = Table(child, parent)
            out.append([[cell.text for cell in row.cells] for row in table.rows])
    return out


document = docx.Document(sys.argv[1])
result = {
    'body': blocks(document.element.body, document),
    'headers': ['\n'.join(p.text for p in s.header.paragraphs) for s in document.sections],
    'sections': len(document.sections),
    'styles': [s.style_id for s in document.styles],
}
print(json.dumps(result, ensure_ascii=False))
