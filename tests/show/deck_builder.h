// Small decks built in memory from XML strings, zipped with the core's writer.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/base/byte_set.h"
#include "core/zip/zip_sink.h"
#include "core/zip/zip_writer.h"

namespace show::testing {

using Parts = std::map<std::string, std::string>;  // part name -> content

// Each declaration begins with a space so the string can follow an element name directly.
inline const char* kNamespaces =
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main")";

// Each entry is id, relationship type suffix and target; any fourth element, whatever its value,
// marks the target external, and fewer than three elements is out of range.
inline std::string rels(const std::vector<std::vector<std::string>>& list) {
  std::string out = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
  for (const auto& r : list) {
    out += "<Relationship Id=\"" + r[0] + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
           r[1] + "\" Target=\"" + r[2] + "\"" + (r.size() > 3 ? " TargetMode=\"External\"" : "") + "/>";
  }
  return out + "</Relationships>";
}

// attrs go inside the p:sld start tag and must start with a space; extra goes in p:cSld before the
// shape tree.
inline std::string slideXml(const std::string& shapes, const std::string& extra = "", const std::string& attrs = "") {
  return std::string("<p:sld") + kNamespaces + attrs + "><p:cSld>" + extra + "<p:spTree>" + shapes +
         "</p:spTree></p:cSld></p:sld>";
}

// A theme with Office's 2007 colours and a font scheme with a Chinese script face.
inline std::string themeXml() {
  // The style lists use phClr, so their colour comes from whatever refers to them; the third fill
  // and the second background fill are fixed colours instead.
  return std::string("<a:theme") + kNamespaces + R"(><a:themeElements><a:clrScheme name="t">
<a:dk1><a:sysClr val="windowText" lastClr="000000"/></a:dk1><a:lt1><a:sysClr val="window" lastClr="FFFFFF"/></a:lt1>
<a:dk2><a:srgbClr val="1F497D"/></a:dk2><a:lt2><a:srgbClr val="EEECE1"/></a:lt2>
<a:accent1><a:srgbClr val="4F81BD"/></a:accent1><a:accent2><a:srgbClr val="C0504D"/></a:accent2>
<a:accent3><a:srgbClr val="9BBB59"/></a:accent3><a:accent4><a:srgbClr val="8064A2"/></a:accent4>
<a:accent5><a:srgbClr val="4BACC6"/></a:accent5><a:accent6><a:srgbClr val="F79646"/></a:accent6>
<a:hlink><a:srgbClr val="0000FF"/></a:hlink><a:folHlink><a:srgbClr val="800080"/></a:folHlink></a:clrScheme>
<a:fontScheme name="f"><a:majorFont><a:latin typeface="MajorLatin"/><a:ea typeface=""/><a:cs typeface=""/><a:font script="Hans" typeface="MajorHans"/></a:majorFont>
<a:minorFont><a:latin typeface="MinorLatin"/><a:ea typeface=""/><a:cs typeface=""/><a:font script="Hans" typeface="MinorHans"/></a:minorFont></a:fontScheme>
<a:fmtScheme name="s"><a:fillStyleLst><a:solidFill><a:schemeClr val="phClr"/></a:solidFill>
<a:solidFill><a:schemeClr val="phClr"><a:shade val="50000"/></a:schemeClr></a:solidFill><a:solidFill><a:srgbClr val="00FF00"/></a:solidFill></a:fillStyleLst>
<a:lnStyleLst><a:ln w="9525"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln><a:ln w="25400"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln><a:ln w="38100"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln></a:lnStyleLst>
<a:effectStyleLst><a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst><a:outerShdw dist="12700" dir="5400000"><a:schemeClr val="phClr"><a:alpha val="50000"/></a:schemeClr></a:outerShdw></a:effectLst></a:effectStyle></a:effectStyleLst>
<a:bgFillStyleLst><a:solidFill><a:schemeClr val="phClr"/></a:solidFill><a:solidFill><a:srgbClr val="ABCDEF"/></a:solidFill></a:bgFillStyleLst>
</a:fmtScheme></a:themeElements></a:theme>)";
}

// The colour map sends bg1 to lt1 and tx2 to dk2; the title style takes tx2 and the major fonts
// through +mj-lt and +mj-ea, the body style tx1 with a bullet hanging by 342900 EMU.
inline std::string masterXml(const std::string& shapes = "", const std::string& extra = "") {
  return std::string("<p:sldMaster") + kNamespaces + "><p:cSld>" + extra + "<p:spTree>" + shapes +
         R"(</p:spTree></p:cSld><p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2" accent3="accent3" accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" folHlink="folHlink"/>
<p:txStyles><p:titleStyle><a:lvl1pPr algn="ctr"><a:defRPr sz="4400"><a:solidFill><a:schemeClr val="tx2"/></a:solidFill><a:latin typeface="+mj-lt"/><a:ea typeface="+mj-ea"/></a:defRPr></a:lvl1pPr></p:titleStyle>
<p:bodyStyle><a:lvl1pPr marL="342900" indent="-342900"><a:buFont typeface="Arial"/><a:buChar char="&#8226;"/><a:defRPr sz="3200"><a:solidFill><a:schemeClr val="tx1"/></a:solidFill><a:latin typeface="+mn-lt"/><a:ea typeface="+mn-ea"/></a:defRPr></a:lvl1pPr>
<a:lvl2pPr marL="742950"><a:defRPr sz="2800"/></a:lvl2pPr></p:bodyStyle>
<p:otherStyle><a:lvl1pPr><a:defRPr sz="1800"/></a:lvl1pPr></p:otherStyle></p:txStyles></p:sldMaster>)";
}

// attrs go inside the p:sldLayout start tag, so they must begin with a space.
inline std::string layoutXml(const std::string& shapes = "", const std::string& attrs = "") {
  return std::string("<p:sldLayout") + kNamespaces + attrs + "><p:cSld><p:spTree>" + shapes + "</p:spTree></p:cSld></p:sldLayout>";
}

// A whole deck: slides as given (each with the one layout), sizes 12192000 x 6858000 unless told.
inline Parts deckParts(const std::vector<std::string>& slides, const std::string& presentationExtra = "") {
  // Every slide is linked to the single layout, which links to the master, which links to the
  // theme, so lookups along that chain resolve.
  Parts parts;
  parts["[Content_Types].xml"] = R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/></Types>)";
  parts["_rels/.rels"] = rels({{"rId1", "officeDocument", "ppt/presentation.xml"}});
  std::string list, slideSize = R"(<p:sldSz cx="12192000" cy="6858000"/>)";
  std::vector<std::vector<std::string>> presRels = {{"rIdM", "slideMaster", "slideMasters/slideMaster1.xml"}};
  for (std::size_t i = 0; i < slides.size(); ++i) {
    std::string n = std::to_string(i + 1);
    // Slide ids count up from 256 (the third slide gets 258) and relationship ids follow the slide
    // number: rIdS1, rIdS2 and so on.
    list += "<p:sldId id=\"" + std::to_string(256 + i) + "\" r:id=\"rIdS" + n + "\"/>";
    presRels.push_back({"rIdS" + n, "slide", "slides/slide" + n + ".xml"});
    parts["ppt/slides/slide" + n + ".xml"] = slides[i];
    parts["ppt/slides/_rels/slide" + n + ".xml.rels"] = rels({{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"}});
  }
  // presentationExtra is appended after the slide size, inside the presentation element.
  parts["ppt/presentation.xml"] = std::string("<p:presentation") + kNamespaces + "><p:sldMasterIdLst><p:sldMasterId id=\"2147483648\" r:id=\"rIdM\"/></p:sldMasterIdLst><p:sldIdLst>" +
                                  list + "</p:sldIdLst>" + slideSize + presentationExtra + "</p:presentation>";
  parts["ppt/_rels/presentation.xml.rels"] = rels(presRels);
  parts["ppt/slideMasters/slideMaster1.xml"] = masterXml();
  parts["ppt/slideMasters/_rels/slideMaster1.xml.rels"] = rels({{"rId1", "theme", "../theme/theme1.xml"}, {"rId2", "slideLayout", "../slideLayouts/slideLayout1.xml"}});
  parts["ppt/slideLayouts/slideLayout1.xml"] = layoutXml();
  parts["ppt/slideLayouts/_rels/slideLayout1.xml.rels"] = rels({{"rId1", "slideMaster", "../slideMasters/slideMaster1.xml"}});
  parts["ppt/theme/theme1.xml"] = themeXml();
  return parts;
}

// Entries follow the map's name order, so [Content_Types].xml comes first, then _rels, then ppt;
// any failing writer step returns an empty ByteSet instead of a partial archive.
inline ByteSet zipOf(const Parts& parts) {
  MemorySink sink;
  ZipWriter writer(sink);
  for (const auto& [name, content] : parts) {
    ZipEntry entry;
    entry.name = name;
    // Only the entry's name is set; everything else keeps the ZipEntry default.
    if (!writer.beginEntry(entry)) return {};
    if (!writer.addData(reinterpret_cast<const std::uint8_t*>(content.data()), content.size())) return {};
    if (!writer.finishEntry()) return {};
  }
  if (!writer.close()) return {};
  return sink.bytes();
}

}  // namespace show::testing
