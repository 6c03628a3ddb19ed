// Our SVG through an independent XML parser (lxml) and renderer (rsvg-convert): well-formed, one
// group per layer, rendered at the real size with y pointing up.
#include <gtest/gtest.h>

#include "cad/Svg.h"
#include "cadfile_fixtures.h"

namespace plandor {
namespace {

using testing::Add;
using testing::RunCommand;
using testing::TempFolder;
using testing::WriteAll;

// Parses the SVG, renders it at 254 dpi (10 pixels per millimetre) and reads pixels back from the
// PNG with nothing but the standard library.
const char kCheck[] = R"PY(
import subprocess, sys, zlib, struct
from lxml import etree
svg, png = sys.argv[1], sys.argv[2]
root = etree.parse(svg).getroot()
ns = "{http://www.w3.org/2000/svg}"
assert root.tag == ns + "svg", root.tag
print("groups", [g.get("id") for g in root.findall(ns + "g")])
print("size", root.get("width"), root.get("height"), root.get("viewBox"))
subprocess.run(["rsvg-convert", "-d", "254", "-p", "254", "-o", png, svg], check=True)
data = open(png, "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
pos, idat = 8, b""
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR": w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
    if kind == b"IDAT": idat += body
    pos += 12 + n
assert depth == 8 and ctype == 6, (depth, ctype)
raw, stride, rows, prev = zlib.decompress(idat), w * 4, [], bytearray(w * 4)
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - 4] if i >= 4 else 0
        b = prev[i]
        c = prev[i - 4] if i >= 4 else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    prev = line
def pixel(x, y): return tuple(rows[y][x * 4:x * 4 + 4])
print("png", w, h)
print("top-left", pixel(10, 1), "top-right", pixel(80, 1), "bottom", pixel(50, 48))
)PY";

TEST(SvgClient, ParsesAndRendersAtRealSizeWithYUp) {
    TempFolder folder;
    TElements e;
    TSettings s;
    s.number_unit = 2;
    // Red line on layer 1 along y = 0 from x 0 to 9.75. The blue line on layer 2 at y 4.75 marks
    // the top-left corner.
    Add(e, etLine, {{0, 0, 0, 9.75, 0, 0}}, 0xFFFF0000, 1);     // along the bottom
    Add(e, etLine, {{0, 4.75, 0, 2, 4.75, 0}}, 0xFF0000FF, 2);  // top left
    Add(e, etArc, {{5, 2, 0, 1, 30, 300}}, 0xFF008000, 2);
    // The SVG and the check script go into the temporary folder, and python3 then runs the script
    // on them.
    const std::string svg = folder / "x.svg", script = folder / "check.py";
    ASSERT_TRUE(WriteAll(svg, WriteSvg(e, s)));
    ASSERT_TRUE(WriteAll(script, kCheck));
    std::string output;
    ASSERT_EQ(RunCommand("/usr/bin/python3 " + script + " " + svg + " " + (folder / "x.png"), output), 0)
        << output;
    // Extents x 0..9.75 and y 0..4.75, plus the 0.125 margin on each side, give a 10 by 5 mm page,
    // which is 100 by 50 pixels at 10 per mm. The viewBox y starts at -4.875 because y is negated,
    // so the top line lands on pixel row 1. Pixel (10,1) hits the blue line, (80,1) is empty, and
    // (50,48) lies on the red line.
    EXPECT_EQ(output,
              "groups ['layer-1', 'layer-2']\n"
              "size 10.0mm 5.0mm -.125 -4.875 10.0 5.0\n"
              "png 100 50\n"
              "top-left (0, 0, 255, 255) top-right (0, 0, 0, 0) bottom (255, 0, 0, 255)\n");
}

}  // namespace
}  // namespace plandor
