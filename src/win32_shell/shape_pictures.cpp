/*
 * Loads PNG resources, decodes them through WIC to a square of fixed size and blends them onto a
 * device context. Draw asks Bitmap for the picture; Bitmap goes to the resource and Decode when a
 * name is new and answers from the map afterwards. The map owns the bitmaps until the destructor.
 * The constructor starts COM for its own thread because Decode creates WIC objects, so drawing
 * belongs on that thread.
 */
#include "win32_shell/shape_pictures.h"

#include <wincodec.h>

#include "win32_shell/wide_text.h"

namespace {

// Releases the COM object it holds.
template <class Interface>
class Held {
 public:
  Held() = default;
  ~Held() {
    if (object_) object_->Release();
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  // Gives out the bare pointer to be filled and releases nothing, so it is meant for one use on an
  // empty holder.
  Interface** Receive() { return &object_; }
  Interface* operator->() const { return object_; }
  Interface* get() const { return object_; }

 private:
  Interface* object_ = nullptr;
};

// The PNG resource decoded, scaled to side × side and stored as premultiplied BGRA, as
// AlphaBlend takes it; null on any failure.
HBITMAP Decode(const void* png, DWORD size, int side) {
  Held<IWICImagingFactory> factory;
  Held<IWICStream> stream;
  Held<IWICBitmapDecoder> decoder;
  Held<IWICBitmapFrameDecode> frame;
  Held<IWICBitmapScaler> scaler;
  Held<IWICFormatConverter> converter;
  // Each step uses the object made by the one before, and the first failure ends the chain before
  // a null pointer is used; the holders release what was already made. The stream reads the PNG in
  // place, so its memory must last until the pixels are copied.
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(factory.Receive()))) ||
      FAILED(factory->CreateStream(stream.Receive())) ||
      FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(png)), size)) ||
      FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                              decoder.Receive())) ||
      FAILED(decoder->GetFrame(0, frame.Receive())) ||
      FAILED(factory->CreateBitmapScaler(scaler.Receive())) ||
      FAILED(scaler->Initialize(frame.get(), side, side, WICBitmapInterpolationModeFant)) ||
      FAILED(factory->CreateFormatConverter(converter.Receive())) ||
      FAILED(converter->Initialize(scaler.get(), GUID_WICPixelFormat32bppPBGRA,
                                   WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom))) {
    return nullptr;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = side;
  info.bmiHeader.biHeight = -side;  // top row first, as WIC gives it
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (!bitmap) return nullptr;
  // Four bytes a pixel: a side of 100 gives rows of 400 bytes and 40000 in all. Rows of 32-bit
  // pixels need no padding.
  const UINT stride = static_cast<UINT>(side) * 4;
  // WIC does the decoding and scaling as pixels are pulled, so a damaged picture may fail only
  // here, after the bitmap exists.
  if (FAILED(converter->CopyPixels(nullptr, stride, stride * static_cast<UINT>(side),
                                   static_cast<BYTE*>(pixels)))) {
    DeleteObject(bitmap);
    return nullptr;
  }
  return bitmap;
}

}  // namespace

ShapePictures::ShapePictures(int side)
    : side_(side), comStarted_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

ShapePictures::~ShapePictures() {
  for (auto& [name, bitmap] : bitmaps_) {
    if (bitmap) DeleteObject(bitmap);
  }
  // Balances a successful start alone; if the thread already runs COM in another mode, the start
  // fails and there is nothing to undo.
  if (comStarted_) CoUninitialize();
}

HBITMAP ShapePictures::Bitmap(const std::string& name) {
  const auto known = bitmaps_.find(name);
  if (known != bitmaps_.end()) return known->second;
  HBITMAP bitmap = nullptr;
  HMODULE module = GetModuleHandleW(nullptr);
  if (HRSRC resource = FindResourceW(module, Widen(name).c_str(), RT_RCDATA)) {
    if (HGLOBAL loaded = LoadResource(module, resource)) {
      bitmap = Decode(LockResource(loaded), SizeofResource(module, resource), side_);
    }
  }
  // A null is remembered too, so a missing or unreadable picture is not searched for again at each
  // repaint.
  bitmaps_.emplace(name, bitmap);
  return bitmap;
}

bool ShapePictures::Draw(HDC dc, const std::string& name, const RECT& area) {
  HBITMAP bitmap = Bitmap(name);
  if (!bitmap) return false;
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, bitmap);
  // An area from 100 to 300 with a side of 150 gives 100 + (200 - 150) / 2 = 125.
  const int left = area.left + (area.right - area.left - side_) / 2;
  const int top = area.top + (area.bottom - area.top - side_) / 2;
  // The constant 255 leaves the opacity to each pixel's own alpha.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, left, top, side_, side_, source, 0, 0, side_, side_, blend);
  // The cached bitmap must leave this context, or it could not be selected into the next one or
  // deleted.
  SelectObject(source, old);
  DeleteDC(source);
  return true;
}
