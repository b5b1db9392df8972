// Owners for the Win32 backend's resources: the drawing owners shared with the player (GDI objects,
// device contexts, selections), and the backend's own menus, COM interfaces and BSTRs.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include "core/base/unique_resource.h"
#include "core/os/buffered_paint_win32.h"
#include "core/os/com_owner_win32.h"
#include "core/os/gdi_owner_win32.h"

namespace ui::win32ui {

using win32::beginPaint;
using win32::BufferedPaint;
using win32::select;
using win32::Selection;
using win32::UniqueBitmap;
using win32::UniqueBrush;
using win32::UniqueFont;
using win32::UniqueGdiObject;
using win32::UniqueMemoryDc;
using win32::UniquePaint;
using win32::UniqueWindowDc;
using win32::windowDc;

using UniqueMenu = UniqueResource<HMENU, DestroyMenu>;
using UniqueBstr = UniqueResource<BSTR, SysFreeString>;

}  // namespace ui::win32ui
