#!/usr/bin/env python3
"""The printed manual: qpdf finds no damage, and pdftotext finds every chapter and section heading
of the pages (docs/manual/, in the order of contents.txt) and each picture (pdfimages).

usage: manual_pdf_test.py PlandorHelp.pdf docs/manual
"""
import html
import re
import subprocess
import sys
import unicodedata
from pathlib import Path


def fail(text):
    print(f"manual_pdf: {text}", file=sys.stderr)
    sys.exit(1)


def words(text):
    # The PDF's text has the font's ligatures ("ﬁ"): compared in compatibility form.
    return " ".join(unicodedata.normalize("NFKC", text).split())


def main():
    pdf, source = Path(sys.argv[1]), Path(sys.argv[2])
    check = subprocess.run(["qpdf", "--check", str(pdf)], capture_output=True, text=True)
    if check.returncode != 0:
        fail(f"qpdf --check {pdf}:\n{check.stdout}{check.stderr}")
    text = words(subprocess.run(["pdftotext", "-layout", str(pdf), "-"], capture_output=True, text=True,
                                check=True).stdout)
    pages = [line.split("#")[0].strip() for line in (source / "contents.txt").read_text().splitlines()]
    pages = [p for p in pages if p]
    headings, pictures = [], set()
    for page in pages:
        body = (source / page).read_text(encoding="utf-8")
        for level, inner in re.findall(r"<h([12])>(.*?)</h\1>", body, re.S):
            headings.append(words(html.unescape(re.sub(r"<[^>]+>", "", inner))))
        pictures.update(re.findall(r'<img src="([^"]+)"', body))
    if len(pages) < 2 or len(headings) < len(pages):
        fail(f"too few pages or headings in {source}")
    # In reading order: each heading is found after the one before it.
    at = 0
    for heading in headings:
        found = text.find(heading, at)
        if found < 0:
            fail(f"heading {heading!r} not found in order in the text of {pdf}")
        at = found + len(heading)
    images = subprocess.run(["pdfimages", "-list", str(pdf)], capture_output=True, text=True, check=True).stdout
    count = len(images.splitlines()) - 2
    if count < len(pictures):
        fail(f"{count} images in {pdf}, the pages show {len(pictures)} pictures")
    print(f"manual_pdf: {pdf} checks; {len(headings)} headings of {len(pages)} pages in order, {count} images")


main()
