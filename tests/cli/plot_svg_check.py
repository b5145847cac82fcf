"""Reads an SVG file written by velmora-cli --plot with Python's XML parser
and prints, one line per <circle>, its <title> text, with " 0" appended for a
circle of class "errore-zero" (an exact hit on the floor). Exits 1, with the
reason on standard error, when the file is not well-formed XML, is not an SVG
document, or a circle has not exactly one <title> child."""
import sys
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}"


def main(path):
    root = ElementTree.parse(path).getroot()
    if root.tag != SVG + "svg":
        sys.exit("not an SVG document: " + root.tag)
    for circle in root.iter(SVG + "circle"):
        titles = circle.findall(SVG + "title")
        if len(titles) != 1:
            sys.exit("a circle with %d titles" % len(titles))
        float(circle.get("cx"))
        float(circle.get("cy"))
        mark = " 0" if circle.get("class") == "errore-zero" else ""
        print(titles[0].text + mark)


if __name__ == "__main__":
    main(sys.argv[1])
