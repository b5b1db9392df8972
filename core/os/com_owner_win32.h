// A one-line owner of a COM interface pointer (WIC, Direct2D, DirectWrite, the browser control),
// released once; for the Windows parts of every layer.
#pragma once

#include <unknwn.h>

#include "core/base/unique_resource.h"

template <class I>
void releaseInterface(I* object) {
  object->Release();
}
template <class I>
using ComPtr = UniqueResource<I*, releaseInterface<I>>;

// For calls that hand out an interface as void**.
template <class I>
void** putVoid(ComPtr<I>& owner) {
  return reinterpret_cast<void**>(owner.put());
}

// A second owner of an interface someone else owns too.
template <class I>
ComPtr<I> share(I* object) {
  if (object) object->AddRef();
  return ComPtr<I>(object);
}
