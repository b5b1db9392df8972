// A one-line owner of a COM interface pointer (Direct2D, DirectWrite, WIC): released once.
#pragma once

#include <unknwn.h>

#include "core/base/unique_resource.h"

namespace show::render {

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

}  // namespace show::render
