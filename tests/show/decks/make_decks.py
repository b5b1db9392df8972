#!/usr/bin/python3
"""Writes the small decks the render test draws: basics.pptx (a title and bullets in the theme's
fonts, shapes with a gradient, a dashed line and an arrow) and table_zh.pptx (a small table with
the default table style, a slide of Chinese text); and journey.pptx, which the show's end-to-end
run travels through: slides of plain colours with a click build, transitions, a link and a hidden
slide.
usage: make_decks.py OUT_DIR"""
import os
import sys
import zipfile

NS = ('xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
      'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" '
      'xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main"')
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
DECL = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'

CONTENT_TYPES = (
    '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
    '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
    '<Default Extension="xml" ContentType="application/xml"/>'
    '<Override PartName="/ppt/presentation.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml"/>'
    '</Types>')

THEME = (
    '<a:theme %s name="Test"><a:themeElements><a:clrScheme name="Test">'
    '<a:dk1><a:srgbClr val="000000"/></a:dk1><a:lt1><a:srgbClr val="FFFFFF"/></a:lt1>'
    '<a:dk2><a:srgbClr val="1F497D"/></a:dk2><a:lt2><a:srgbClr val="EEECE1"/></a:lt2>'
    '<a:accent1><a:srgbClr val="4F81BD"/></a:accent1><a:accent2><a:srgbClr val="C0504D"/></a:accent2>'
    '<a:accent3><a:srgbClr val="9BBB59"/></a:accent3><a:accent4><a:srgbClr val="8064A2"/></a:accent4>'
    '<a:accent5><a:srgbClr val="4BACC6"/></a:accent5><a:accent6><a:srgbClr val="F79646"/></a:accent6>'
    '<a:hlink><a:srgbClr val="0000FF"/></a:hlink><a:folHlink><a:srgbClr val="800080"/></a:folHlink></a:clrScheme>'
    '<a:fontScheme name="Test">'
    '<a:majorFont><a:latin typeface="Calibri"/><a:ea typeface=""/><a:cs typeface=""/>'
    '<a:font script="Hans" typeface="微软雅黑"/></a:majorFont>'
    '<a:minorFont><a:latin typeface="Calibri"/><a:ea typeface=""/><a:cs typeface=""/>'
    '<a:font script="Hans" typeface="微软雅黑"/></a:minorFont></a:fontScheme>'
    '<a:fmtScheme name="Test"><a:fillStyleLst><a:solidFill><a:schemeClr val="phClr"/></a:solidFill>'
    '<a:solidFill><a:schemeClr val="phClr"><a:tint val="50000"/></a:schemeClr></a:solidFill>'
    '<a:solidFill><a:schemeClr val="phClr"><a:shade val="50000"/></a:schemeClr></a:solidFill></a:fillStyleLst>'
    '<a:lnStyleLst><a:ln w="9525"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln>'
    '<a:ln w="25400"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln>'
    '<a:ln w="38100"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln></a:lnStyleLst>'
    '<a:effectStyleLst><a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst/></a:effectStyle>'
    '<a:effectStyle><a:effectLst/></a:effectStyle></a:effectStyleLst>'
    '<a:bgFillStyleLst><a:solidFill><a:schemeClr val="phClr"/></a:solidFill>'
    '<a:solidFill><a:schemeClr val="phClr"/></a:solidFill><a:solidFill><a:schemeClr val="phClr"/></a:solidFill>'
    '</a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>') % NS


def placeholder(shape_id, kind, x, y, cx, cy, body='<a:p><a:endParaRPr lang="en-US"/></a:p>'):
    ph = '<p:ph type="title"/>' if kind == "title" else '<p:ph idx="1"/>'
    return ('<p:sp><p:nvSpPr><p:cNvPr id="%d" name="%s"/><p:cNvSpPr><a:spLocks noGrp="1"/></p:cNvSpPr>'
            '<p:nvPr>%s</p:nvPr></p:nvSpPr><p:spPr><a:xfrm><a:off x="%d" y="%d"/><a:ext cx="%d" cy="%d"/></a:xfrm>'
            '<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></p:spPr>'
            '<p:txBody><a:bodyPr/><a:lstStyle/>%s</p:txBody></p:sp>') % (shape_id, kind, ph, x, y, cx, cy, body)


MASTER = (
    '<p:sldMaster %s><p:cSld><p:bg><p:bgRef idx="1001"><a:schemeClr val="bg1"/></p:bgRef></p:bg><p:spTree>'
    '<p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>%s%s</p:spTree></p:cSld>'
    '<p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2" accent3="accent3" '
    'accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" folHlink="folHlink"/>'
    '<p:sldLayoutIdLst><p:sldLayoutId id="2147483649" r:id="rId1"/></p:sldLayoutIdLst>'
    '<p:txStyles><p:titleStyle><a:lvl1pPr algn="l"><a:defRPr sz="4000" b="1"><a:solidFill><a:schemeClr val="tx2"/>'
    '</a:solidFill><a:latin typeface="+mj-lt"/><a:ea typeface="+mj-ea"/></a:defRPr></a:lvl1pPr></p:titleStyle>'
    '<p:bodyStyle><a:lvl1pPr marL="342900" indent="-342900"><a:spcBef><a:spcPct val="20000"/></a:spcBef>'
    '<a:buFont typeface="Arial"/><a:buChar char="&#8226;"/><a:defRPr sz="2800"><a:solidFill><a:schemeClr val="tx1"/>'
    '</a:solidFill><a:latin typeface="+mn-lt"/><a:ea typeface="+mn-ea"/></a:defRPr></a:lvl1pPr>'
    '<a:lvl2pPr marL="742950" indent="-285750"><a:spcBef><a:spcPct val="20000"/></a:spcBef><a:buFont typeface="Arial"/>'
    '<a:buChar char="&#8211;"/><a:defRPr sz="2400"><a:solidFill><a:schemeClr val="accent1"/></a:solidFill>'
    '<a:latin typeface="+mn-lt"/><a:ea typeface="+mn-ea"/></a:defRPr></a:lvl2pPr></p:bodyStyle>'
    '<p:otherStyle><a:lvl1pPr><a:defRPr sz="1800"><a:solidFill><a:schemeClr val="tx1"/></a:solidFill>'
    '<a:latin typeface="+mn-lt"/><a:ea typeface="+mn-ea"/></a:defRPr></a:lvl1pPr></p:otherStyle></p:txStyles>'
    '</p:sldMaster>') % (NS, placeholder(2, "title", 457200, 274638, 8229600, 1143000),
                          placeholder(3, "body", 457200, 1600200, 8229600, 4525963))

LAYOUT = ('<p:sldLayout %s type="obj"><p:cSld name="Title and Content"><p:spTree><p:nvGrpSpPr><p:cNvPr id="1" name=""/>'
          '<p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/></p:spTree></p:cSld></p:sldLayout>') % NS


def run(text, extra=""):
    return '<a:r><a:rPr lang="en-US"%s/><a:t>%s</a:t></a:r>' % (extra, text)


def slide(shapes):
    return ('<p:sld %s><p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>'
            '<p:grpSpPr/>%s</p:spTree></p:cSld></p:sld>') % (NS, "".join(shapes))


def shape(shape_id, prst, x, y, cx, cy, props, text=""):
    body = '<p:txBody><a:bodyPr anchor="ctr"/><a:lstStyle/><a:p><a:pPr algn="ctr"/>%s</a:p></p:txBody>' % text if text else ""
    return ('<p:sp><p:nvSpPr><p:cNvPr id="%d" name="s%d"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr>'
            '<a:xfrm><a:off x="%d" y="%d"/><a:ext cx="%d" cy="%d"/></a:xfrm><a:prstGeom prst="%s"><a:avLst/></a:prstGeom>'
            '%s</p:spPr>%s</p:sp>') % (shape_id, shape_id, x, y, cx, cy, prst, props, body)


def connector(shape_id, x, y, cx, cy, line):
    return ('<p:cxnSp><p:nvCxnSpPr><p:cNvPr id="%d" name="c%d"/><p:cNvCxnSpPr/><p:nvPr/></p:nvCxnSpPr><p:spPr>'
            '<a:xfrm><a:off x="%d" y="%d"/><a:ext cx="%d" cy="%d"/></a:xfrm><a:prstGeom prst="line"><a:avLst/></a:prstGeom>'
            '%s</p:spPr></p:cxnSp>') % (shape_id, shape_id, x, y, cx, cy, line)


TITLE_AND_BULLETS = slide([
    placeholder(2, "title", 457200, 274638, 8229600, 1143000, '<a:p>%s</a:p>' % run("Quarterly review")),
    placeholder(3, "body", 457200, 1600200, 8229600, 4525963,
                '<a:p>%s</a:p><a:p><a:pPr lvl="1"/>%s</a:p><a:p><a:pPr lvl="1"/>%s</a:p><a:p>%s%s%s</a:p>'
                % (run("Sales grew in every region"), run("North up by a third"), run("South steady"),
                   run("Costs "), run("fell", ' b="1"'), run(" for the second year"))),
])

GRADIENT = ('<a:gradFill rotWithShape="1"><a:gsLst><a:gs pos="0"><a:srgbClr val="FFC000"/></a:gs>'
            '<a:gs pos="100000"><a:srgbClr val="C00000"/></a:gs></a:gsLst><a:lin ang="5400000" scaled="0"/></a:gradFill>')
SHAPES = slide([
    shape(2, "roundRect", 457200, 457200, 3200400, 1828800,
          GRADIENT + '<a:ln w="38100"><a:solidFill><a:srgbClr val="7F7F7F"/></a:solidFill></a:ln>',
          run("Gradient", ' sz="2400" b="1"')),
    shape(3, "ellipse", 4800600, 457200, 2743200, 2286000,
          '<a:solidFill><a:schemeClr val="accent3"/></a:solidFill>'
          '<a:ln w="25400"><a:solidFill><a:schemeClr val="accent3"><a:shade val="50000"/></a:schemeClr></a:solidFill>'
          '<a:prstDash val="dash"/></a:ln>'),
    shape(4, "rightArrow", 457200, 3429000, 3657600, 1371600,
          '<a:solidFill><a:schemeClr val="accent1"/></a:solidFill><a:ln><a:noFill/></a:ln>'),
    connector(5, 4800600, 3657600, 3200400, 1600200,
              '<a:ln w="50800"><a:solidFill><a:srgbClr val="C0504D"/></a:solidFill>'
              '<a:tailEnd type="triangle" w="med" len="med"/></a:ln>'),
])


def cell(text, bold=False):
    rpr = ' b="1"' if bold else ""
    return '<a:tc><a:txBody><a:bodyPr/><a:lstStyle/><a:p>%s</a:p></a:txBody><a:tcPr/></a:tc>' % run(text, rpr)


def table_row(cells, bold=False):
    return '<a:tr h="457200">%s</a:tr>' % "".join(cell(c, bold) for c in cells)


TABLE = slide([
    placeholder(2, "title", 457200, 274638, 8229600, 1143000, '<a:p>%s</a:p>' % run("Results")),
    '<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id="3" name="t"/><p:cNvGraphicFramePr><a:graphicFrameLocks noGrp="1"/>'
    '</p:cNvGraphicFramePr><p:nvPr/></p:nvGraphicFramePr><p:xfrm><a:off x="914400" y="1828800"/>'
    '<a:ext cx="7315200" cy="1371600"/></p:xfrm><a:graphic>'
    '<a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/table"><a:tbl>'
    '<a:tblPr firstRow="1" bandRow="1"><a:tableStyleId>{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}</a:tableStyleId></a:tblPr>'
    '<a:tblGrid><a:gridCol w="3657600"/><a:gridCol w="1828800"/><a:gridCol w="1828800"/></a:tblGrid>'
    + table_row(["Region", "2025", "2026"], True) + table_row(["North", "120", "160"])
    + table_row(["South", "95", "97"]) + '</a:tbl></a:graphicData></a:graphic></p:graphicFrame>',
])

CHINESE = slide([
    placeholder(2, "title", 457200, 274638, 8229600, 1143000, '<a:p>%s</a:p>' % run("年度总结", ' lang="zh-CN"')),
    placeholder(3, "body", 457200, 1600200, 8229600, 4525963,
                '<a:p>%s</a:p><a:p>%s</a:p><a:p><a:pPr lvl="1"/>%s</a:p>'
                % (run("销售额在各个地区均有增长，其中北方增长最快。", ' lang="zh-CN"'),
                   run("成本连续第二年下降", ' lang="zh-CN"'),
                   run("明年目标：Tervalo 用户翻一番", ' lang="zh-CN"'))),
])


def rels(items):
    body = "".join('<Relationship Id="%s" Type="%s%s" Target="%s"%s/>'
                   % (item[0], REL, item[1], item[2], ' TargetMode="External"' if len(item) > 3 else "")
                   for item in items)
    return '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">%s</Relationships>' % body


def write_deck(path, slides, slide_rels=None):
    ids = "".join('<p:sldId id="%d" r:id="rIdS%d"/>' % (256 + n, n + 1) for n in range(len(slides)))
    presentation = ('<p:presentation %s><p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rIdM"/></p:sldMasterIdLst>'
                    '<p:sldIdLst>%s</p:sldIdLst><p:sldSz cx="9144000" cy="6858000"/><p:notesSz cx="6858000" cy="9144000"/>'
                    '</p:presentation>') % (NS, ids)
    parts = {
        "[Content_Types].xml": CONTENT_TYPES,
        "_rels/.rels": rels([("rId1", "officeDocument", "ppt/presentation.xml")]),
        "ppt/presentation.xml": presentation,
        "ppt/_rels/presentation.xml.rels": rels([("rIdM", "slideMaster", "slideMasters/slideMaster1.xml")]
                                               + [("rIdS%d" % (n + 1), "slide", "slides/slide%d.xml" % (n + 1))
                                                  for n in range(len(slides))]),
        "ppt/slideMasters/slideMaster1.xml": MASTER,
        "ppt/slideMasters/_rels/slideMaster1.xml.rels": rels([("rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"),
                                                              ("rId2", "theme", "../theme/theme1.xml")]),
        "ppt/slideLayouts/slideLayout1.xml": LAYOUT,
        "ppt/slideLayouts/_rels/slideLayout1.xml.rels": rels([("rId1", "slideMaster", "../slideMasters/slideMaster1.xml")]),
        "ppt/theme/theme1.xml": THEME,
    }
    for n, content in enumerate(slides):
        parts["ppt/slides/slide%d.xml" % (n + 1)] = content
        extra = (slide_rels or {}).get(n, [])
        parts["ppt/slides/_rels/slide%d.xml.rels" % (n + 1)] = rels([("rId1", "slideLayout", "../slideLayouts/slideLayout1.xml")]
                                                                    + extra)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as deck:
        for name, content in parts.items():
            deck.writestr(name, DECL + content)


def coloured_slide(colour, shapes=(), after="", attrs=""):
    """A slide on a plain background; after holds what follows p:cSld (transition, timing)."""
    return ('<p:sld %s%s><p:cSld><p:bg><p:bgPr><a:solidFill><a:srgbClr val="%s"/></a:solidFill><a:effectLst/></p:bgPr></p:bg>'
            '<p:spTree><p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>%s'
            '</p:spTree></p:cSld>%s</p:sld>') % (NS, attrs, colour, "".join(shapes), after)


def solid(colour):
    return '<a:solidFill><a:srgbClr val="%s"/></a:solidFill><a:ln><a:noFill/></a:ln>' % colour


def appear_on_click(shape_id):
    return ('<p:timing><p:tnLst><p:par><p:cTn id="1" dur="indefinite" restart="never" nodeType="tmRoot"><p:childTnLst>'
            '<p:seq concurrent="1" nextAc="seek"><p:cTn id="2" dur="indefinite" nodeType="mainSeq"><p:childTnLst>'
            '<p:par><p:cTn id="3" fill="hold"><p:stCondLst><p:cond delay="indefinite"/></p:stCondLst><p:childTnLst>'
            '<p:par><p:cTn id="4" fill="hold"><p:stCondLst><p:cond delay="0"/></p:stCondLst><p:childTnLst>'
            '<p:par><p:cTn id="5" presetID="1" presetClass="entr" presetSubtype="0" fill="hold" nodeType="clickEffect">'
            '<p:stCondLst><p:cond delay="0"/></p:stCondLst><p:childTnLst><p:set><p:cBhvr><p:cTn id="6" dur="1" fill="hold">'
            '<p:stCondLst><p:cond delay="0"/></p:stCondLst></p:cTn><p:tgtEl><p:spTgt spid="%d"/></p:tgtEl>'
            '<p:attrNameLst><p:attrName>style.visibility</p:attrName></p:attrNameLst></p:cBhvr><p:to><p:strVal val="visible"/>'
            '</p:to></p:set></p:childTnLst></p:cTn></p:par></p:childTnLst></p:cTn></p:par></p:childTnLst></p:cTn></p:par>'
            '</p:childTnLst></p:cTn><p:prevCondLst><p:cond evt="onPrev" delay="0"><p:tgtEl><p:sldTgt/></p:tgtEl></p:cond>'
            '</p:prevCondLst><p:nextCondLst><p:cond evt="onNext" delay="0"><p:tgtEl><p:sldTgt/></p:tgtEl></p:cond>'
            '</p:nextCondLst></p:seq></p:childTnLst></p:cTn></p:par></p:tnLst></p:timing>') % shape_id


def linked_shape(shape_id, x, y, cx, cy, colour, click):
    return ('<p:sp><p:nvSpPr><p:cNvPr id="%d" name="link%d">%s</p:cNvPr><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr>'
            '<a:xfrm><a:off x="%d" y="%d"/><a:ext cx="%d" cy="%d"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom>'
            '%s</p:spPr></p:sp>') % (shape_id, shape_id, click, x, y, cx, cy, solid(colour))


# Red; blue with a yellow middle that appears on the first click, after a fade; green, pushed in,
# with a white box at the top left that links back to the first slide; a hidden grey slide; and a
# magenta last slide. 4:3, so a 1024 x 768 screen shows each whole.
JOURNEY = [
    coloured_slide("FF0000"),
    coloured_slide("0000FF", [shape(2, "rect", 3429000, 2571750, 2286000, 1714500, solid("FFFF00"))],
                   '<p:transition spd="fast"><p:fade/></p:transition>' + appear_on_click(2)),
    coloured_slide("00FF00", [linked_shape(2, 914400, 914400, 1828800, 914400, "FFFFFF",
                                           '<a:hlinkClick r:id="rIdFirst" action="ppaction://hlinksldjump"/>')],
                   '<p:transition spd="fast"><p:push dir="u"/></p:transition>'),
    coloured_slide("808080", attrs=' show="0"'),
    coloured_slide("FF00FF"),
]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    write_deck(os.path.join(out, "basics.pptx"), [TITLE_AND_BULLETS, SHAPES])
    write_deck(os.path.join(out, "table_zh.pptx"), [TABLE, CHINESE])
    write_deck(os.path.join(out, "journey.pptx"), JOURNEY, {2: [("rIdFirst", "slide", "slide1.xml")]})


if __name__ == "__main__":
    main()
