#!/usr/bin/env python3
"""Zelvo's translations, kept in Qt Linguist files (zelvo_<language>.ts: the French texts as
sources, their translations beside them).

  ts_tool.py table zelvo_en.ts english_table.hpp
      writes the C++ table of the translations that every layer reads (the console loads no Qt);
  ts_tool.py check zelvo_en.ts SOURCE_DIR
      checks that every French text the program shows has a finished translation, with the same
      printf conversions in the same order, and that no entry is unfinished or empty.
"""

import re
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

# Texts that are the words of a file format (arrival files, the report, the log, the date stamp of
# their end lines): written in French in every language, so never translated.
DATA_CONSTANTS = {
    "kStatusOk", "kStatusEnd", "kStatusBlankLine", "kStatusComment", "kStatusBadPoint",
    "kStatusUnknownFormat", "kErrorLine", "kEndLinePrefix", "kReportEndText", "kPrecisionColumns",
    "kConversionColumns", "kDepartureOutsideProjection", "kDepartureOutsideSystem",
    "kArrivalOutsideProjection", "kArrivalOutsideSystem", "kRule",
    # File patterns of the file dialogs.
    "kPointFileExtension", "kReportFileExtension",
}
DATA_FILES = {"report_texts.hpp"}
DATA_STRING_IDS = set(range(2260, 2267)) | set(range(3001, 3010))

# The user's texts outside resources/: the captions of the transformation page's template and the
# precision classes shown after a computation.
OTHER_SOURCES = ["ui/transformation_page.cpp", "geodesy/precision.cpp"]

LITERAL = r'"(?:[^"\\\n]|\\.)*"'
SEQUENCE = re.compile(r"(?:%s\s*)+" % LITERAL)
CONVERSION = re.compile(r"%(?:[-+ #0]*\d*(?:\.\d+)?(?:ll|l|h)?[sdfuxc]|\d)")
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'", "r": "\r"}


def unescape(literal):
    return re.sub(r"\\(.)", lambda m: ESCAPES[m.group(1)], literal[1:-1])


def without_comments(code):
    """The code with its // comments blanked (outside string literals)."""
    out, i, quoted = [], 0, False
    while i < len(code):
        c = code[i]
        if quoted:
            out.append(c)
            if c == "\\":
                out.append(code[i + 1])
                i += 1
            elif c == '"':
                quoted = False
        elif c == '"':
            quoted = True
            out.append(c)
        elif code.startswith("//", i):
            end = code.find("\n", i)
            end = len(code) if end < 0 else end
            out.append(" " * (end - i))
            i = end
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def texts_of(path, data_file):
    """The texts of a source file that the program shows: (text, where) pairs."""
    code = without_comments(path.read_text(encoding="utf-8"))
    code = re.sub(r"(?m)^#.*$", lambda m: " " * len(m.group(0)), code)
    found = []
    for match in SEQUENCE.finditer(code):
        text = "".join(unescape(m) for m in re.findall(LITERAL, match.group(0)))
        before = code[max(0, match.start() - 80):match.start()]
        if not text or data_file or before.endswith("QStringLiteral("):
            continue
        # Outside resources/, only words are texts (not the symbols of the page's template).
        if path.parent.name != "resources" and not re.search(r"[A-Za-zÀ-ÿ]", CONVERSION.sub("", text)):
            continue
        constant = re.search(r"(k\w+)(?:\[\])?\s*=\s*(?:\{\s*)?(?:\"[^\"]*\"\s*,\s*)*$", before)
        if constant and constant.group(1) in DATA_CONSTANTS:
            continue
        numbered = re.search(r"\{(\d+),\s*$", before)
        if path.name == "string_table.cpp" and numbered and int(numbered.group(1)) in DATA_STRING_IDS:
            continue
        if path.name == "string_table.cpp" and not numbered:
            continue
        found.append((text, f"{path.name}:{code.count(chr(10), 0, match.start()) + 1}"))
    return found


def read_ts(path):
    """The messages of a .ts file: (source, translation, finished) triples."""
    root = ElementTree.parse(path).getroot()
    messages = []
    for message in root.iter("message"):
        source = message.findtext("source") or ""
        element = message.find("translation")
        translation = "" if element is None else (element.text or "")
        finished = element is not None and element.get("type") not in ("unfinished", "obsolete", "vanished")
        messages.append((source, translation, finished))
    return messages


def cpp_literal(text):
    out = []
    for c in text:
        if c == "\\":
            out.append("\\\\")
        elif c == '"':
            out.append('\\"')
        elif c == "\n":
            out.append("\\n")
        elif c == "\t":
            out.append("\\t")
        else:
            out.append(c)
    return '"' + "".join(out) + '"'


def table(ts_path, out_path):
    messages = sorted({(s, t) for s, t, finished in read_ts(ts_path) if finished and t},
                      key=lambda pair: pair[0].encode("utf-8"))
    lines = [
        "#pragma once",
        f"// Generated from {Path(ts_path).name} by ts_tool.py: do not edit.",
        "",
        "#include <string_view>",
        "",
        "namespace zelvo::translations {",
        "",
        "struct Pair {",
        "    std::string_view source;",
        "    std::string_view translation;",
        "};",
        "",
        "// Sorted by the bytes of the source.",
        "inline constexpr Pair kEnglish[] = {",
    ]
    lines += [f"    {{{cpp_literal(s)}, {cpp_literal(t)}}}," for s, t in messages]
    lines += ["};", "", "}  // namespace zelvo::translations", ""]
    content = "\n".join(lines)
    out = Path(out_path)
    if not out.exists() or out.read_text(encoding="utf-8") != content:
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(content, encoding="utf-8")
    return 0


def check(ts_path, source_dir):
    source_dir = Path(source_dir)
    shown = []
    sources = sorted((source_dir / "resources").glob("*.hpp")) + [source_dir / "resources/string_table.cpp"]
    sources += [source_dir / name for name in OTHER_SOURCES]
    for path in sources:
        if path.exists():
            shown += texts_of(path, path.name in DATA_FILES)
    messages = read_ts(ts_path)
    problems = []
    translations = {}
    for source, translation, finished in messages:
        if source in translations:
            problems.append(f"source given twice: {source!r}")
        translations[source] = translation
        if not finished or not translation:
            problems.append(f"unfinished or empty translation: {source!r}")
        elif CONVERSION.findall(source) != CONVERSION.findall(translation):
            problems.append(f"conversions differ: {source!r} -> {translation!r}")
    for text, where in shown:
        if text not in translations:
            problems.append(f"{where}: no translation of {text!r}")
    for problem in problems:
        print(problem)
    print(f"{len(shown)} texts shown, {len(messages)} messages in {Path(ts_path).name}, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "table":
        sys.exit(table(sys.argv[2], sys.argv[3]))
    if len(sys.argv) == 4 and sys.argv[1] == "check":
        sys.exit(check(sys.argv[2], sys.argv[3]))
    print(__doc__, file=sys.stderr)
    sys.exit(2)
