// Pictures through WIC: decoding and writing PNG files.
#include "show/render/wic_images_win32.h"

namespace show::render {
namespace {

// Keeps the HRESULT as the failure's code, so a caller can tell one WIC error from another; the
// middle field is left empty.
Failure wicFailure(const char* what, HRESULT hr) { return Failure{what, "", static_cast<int>(hr)}; }

}  // namespace

Outcome<ComPtr<IWICBitmap>> decodePicture(IWICImagingFactory* wic, const std::vector<std::uint8_t>& bytes) {
  // InitializeFromMemory takes a DWORD length, so the upper bound keeps the cast below from
  // cutting a larger buffer short; an empty buffer is refused before any WIC call.
  if (bytes.empty() || bytes.size() > 0xFFFFFFFFu) return Failure{"the picture is empty or too large", "", 0};
  ComPtr<IWICStream> stream;
  HRESULT hr = wic->CreateStream(stream.put());
  // The stream reads the caller's bytes in place; they outlive the decoding below.
  if (SUCCEEDED(hr)) {
    hr = stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
  }
  ComPtr<IWICBitmapDecoder> decoder;
  // No preferred vendor is given, so WIC chooses a decoder from the bytes themselves and the
  // format is never named here.
  if (SUCCEEDED(hr)) hr = wic->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.put());
  ComPtr<IWICBitmapFrameDecode> frame;
  // Only frame 0 is read, so a GIF or TIFF holding several frames yields its first picture.
  if (SUCCEEDED(hr)) hr = decoder->GetFrame(0, frame.put());
  // One check covers the three steps above: each step runs only while hr still holds success, so
  // the first failing HRESULT is the one reported.
  if (FAILED(hr)) return wicFailure("cannot decode the picture", hr);
  UINT width = 0, height = 0;
  frame->GetSize(&width, &height);
  // Widening to 64 bits before multiplying keeps large sizes from wrapping in UINT: 70000 x 70000
  // is 4.9 billion pixels, above kMaxPicturePixels, and is refused.
  if (width == 0 || height == 0 || std::uint64_t{width} * height > kMaxPicturePixels) {
    return Failure{"the picture's size is out of bounds", "", 0};
  }
  ComPtr<IWICFormatConverter> converter;
  hr = wic->CreateFormatConverter(converter.put());
  if (SUCCEEDED(hr)) {
    // Whatever the file's own pixel layout, the result ends in 32bppPBGRA, the layout the header
    // promises for every decoded picture.
    hr = converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                               WICBitmapPaletteTypeMedianCut);
  }
  ComPtr<IWICBitmap> bitmap;
  // WICBitmapCacheOnLoad has the bitmap take the converted pixels now, so later drawing runs no
  // decoding and needs neither the stream nor the decoder.
  if (SUCCEEDED(hr)) hr = wic->CreateBitmapFromSource(converter.get(), WICBitmapCacheOnLoad, bitmap.put());
  if (FAILED(hr)) return wicFailure("cannot convert the picture's pixels", hr);
  return bitmap;
}

Outcome<ComPtr<IWICBitmap>> bitmapFromPixels(IWICImagingFactory* wic, UINT width, UINT height, UINT stride,
                                             std::vector<std::uint8_t>& pixels) {
  ComPtr<IWICBitmap> bitmap;
  HRESULT hr = wic->CreateBitmapFromMemory(width, height, GUID_WICPixelFormat32bppPBGRA, stride,
                                           static_cast<UINT>(pixels.size()), pixels.data(), bitmap.put());
  if (FAILED(hr)) return wicFailure("cannot make a bitmap of the pixels", hr);
  return bitmap;
}

Status writePng(IWICImagingFactory* wic, IWICBitmapSource* bitmap, const std::wstring& path) {
  ComPtr<IWICStream> stream;
  HRESULT hr = wic->CreateStream(stream.put());
  // The file is opened before any encoder is made, so a path that cannot be written fails here
  // first.
  if (SUCCEEDED(hr)) hr = stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE);
  ComPtr<IWICBitmapEncoder> encoder;
  if (SUCCEEDED(hr)) hr = wic->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put());
  if (SUCCEEDED(hr)) hr = encoder->Initialize(stream.get(), WICBitmapEncoderNoCache);
  ComPtr<IWICBitmapFrameEncode> frame;
  if (SUCCEEDED(hr)) hr = encoder->CreateNewFrame(frame.put(), nullptr);
  // No property bag is passed, so the PNG encoder keeps its default options.
  if (SUCCEEDED(hr)) hr = frame->Initialize(nullptr);
  UINT width = 0, height = 0;
  if (SUCCEEDED(hr)) hr = bitmap->GetSize(&width, &height);
  if (SUCCEEDED(hr)) hr = frame->SetSize(width, height);
  // SetPixelFormat takes this GUID in and out: the frame may swap in the nearest format it
  // supports, and the converter below is built for whatever it holds afterwards.
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  if (SUCCEEDED(hr)) hr = frame->SetPixelFormat(&format);
  ComPtr<IWICFormatConverter> converter;
  if (SUCCEEDED(hr)) hr = wic->CreateFormatConverter(converter.put());
  // The encoder takes straight alpha; our bitmaps hold it premultiplied.
  if (SUCCEEDED(hr)) {
    hr = converter->Initialize(bitmap, format, WICBitmapDitherTypeNone, nullptr, 0, WICBitmapPaletteTypeCustom);
  }
  if (SUCCEEDED(hr)) hr = frame->WriteSource(converter.get(), nullptr);
  // The frame is committed before the encoder; the PNG is complete only once the encoder's Commit
  // has succeeded.
  if (SUCCEEDED(hr)) hr = frame->Commit();
  if (SUCCEEDED(hr)) hr = encoder->Commit();
  if (FAILED(hr)) return Failure{"cannot write the PNG file", "", static_cast<int>(hr)};
  return {};
}

}  // namespace show::render
