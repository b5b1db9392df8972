// The rules behind choosing a source and a target.
#include "app/source_selection.h"

#include "core/text/gbk_text.h"
#include "core/pack/pack_options.h"


std::string sourceFolderOf(std::string_view path) { return gbk::folderOf(path); }

// With no backslash in the folder, as in "C:", the fixed name is appended, giving
// "C:\Tervalo输出文件.exe"; a folder such as "D:\slides" gives "D:\slides.exe", which lies beside that
// folder.
std::string defaultOutputPath(std::string_view folder) {
  std::string out(folder);
  if (gbk::lastBackslash(folder) == gbk::npos) return out.append(source_text::kRootOutputName);
  return out.append(".exe");
}

std::string missingModuleText(int kind, std::string_view siteHost) {
  std::string out(kind == kModuleKindPpt ? "PPT" : "PPTX");
  out.append("打包模块不存在,如需要使用打包模块请到官网");
  // Without a site there is no address to name.
  if (!siteHost.empty()) out.append("(").append(siteHost).append(")");
  return out.append("下载");
}

// A running job wins over the file's kind. The extension is compared in ASCII lower case, so
// "A.PPTX" is accepted with the module kind kModuleKindPptx.
DropDecision judgeDrop(std::string_view paths, bool packJobRunning) {
  if (packJobRunning) return {DropVerdict::kPacking, 0};
  std::string extension = gbk::asciiLower(extensionOf(paths));
  if (extension == "ppt") return {DropVerdict::kAccept, kModuleKindPpt};
  if (extension == "pptx") return {DropVerdict::kAccept, kModuleKindPptx};
  return {DropVerdict::kWrongFile, 0};
}

std::string withExeExtension(std::string_view chosenPath) {
  std::string out(chosenPath);
  // Only the file name is searched for a dot. So "D:\v1.2\out" still gets ".exe", while "out.bin"
  // stays as typed.
  if (gbk::lastCharPos(gbk::fileNameOf(chosenPath), '.') == gbk::npos) out.append(".exe");
  return out;
}
