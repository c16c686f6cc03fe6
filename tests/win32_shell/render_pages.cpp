// Renders every page of the Windows window, as the screen shows it with its frame, to
// DIR/page-01.png ... page-12.png. Runs under Wine on a screen of its own:
//   render_win32_pages DIR
#include <windows.h>
#include <wincodec.h>

#include <cstdio>
#include <string>

#include "win32_shell/wide_text.h"
#include "window_driver.h"

namespace {

// The window's pixels on the screen, as 32-bit BGRA rows from the top.
struct Capture {
  int width = 0, height = 0;
  std::string pixels;
};

// Copies from the screen's device context, not the window's, which brings in the frame; whatever
// covers the window at that moment is copied too.
Capture CaptureWindow(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  Capture capture;
  capture.width = rect.right - rect.left;
  capture.height = rect.bottom - rect.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = capture.width;
  // A negative height makes the bitmap top-down, so the first row in memory is the top one, the
  // order WritePixels takes.
  info.bmiHeader.biHeight = -capture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, capture.width, capture.height, screen, rect.left, rect.top, SRCCOPY);
  // GDI may batch drawing calls; the flush makes sure the copy has reached `bits` before they are
  // read directly.
  GdiFlush();
  // Rows of 32-bit pixels need no padding, so 10 x 5 pixels are exactly 200 bytes.
  capture.pixels.assign(static_cast<const char*>(bits),
                        static_cast<std::size_t>(capture.width) * capture.height * 4);
  // The bitmap has to be out of the device context before it can be deleted.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  // BitBlt gives no meaningful alpha, and byte 3 of each BGRA pixel would otherwise reach the PNG
  // as transparency.
  for (std::size_t i = 3; i < capture.pixels.size(); i += 4) capture.pixels[i] = '\xff';  // opaque
  return capture;
}

// The chain stops at the first call that fails, leaving later pointers null. COM must already be
// initialized on the calling thread.
bool WritePng(const Capture& capture, const std::wstring& path) {
  IWICImagingFactory* factory = nullptr;
  IWICStream* stream = nullptr;
  IWICBitmapEncoder* encoder = nullptr;
  IWICBitmapFrameEncode* frame = nullptr;
  // SetPixelFormat may put the nearest format the encoder supports in here, so it is compared
  // again before the raw bytes are written.
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  const UINT stride = static_cast<UINT>(capture.width) * 4;
  bool written =
      SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_PPV_ARGS(&factory))) &&
      SUCCEEDED(factory->CreateStream(&stream)) &&
      SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
      SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
      SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
      SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) &&
      SUCCEEDED(frame->Initialize(nullptr)) &&
      SUCCEEDED(
          frame->SetSize(static_cast<UINT>(capture.width), static_cast<UINT>(capture.height))) &&
      SUCCEEDED(frame->SetPixelFormat(&format)) && format == GUID_WICPixelFormat32bppBGRA &&
      SUCCEEDED(frame->WritePixels(
          static_cast<UINT>(capture.height), stride, static_cast<UINT>(capture.pixels.size()),
          reinterpret_cast<BYTE*>(const_cast<char*>(capture.pixels.data())))) &&
      SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
  for (IUnknown* object : std::initializer_list<IUnknown*>{frame, encoder, stream, factory}) {
    if (object) object->Release();
  }
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: render_win32_pages DIR\n");
    return 2;
  }
  const std::wstring folder = Widen(argv[1]);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  int failed = 0;
  SetCursorPos(0, 0);  // no control shows the pointer's hover
  {
    // The inner scope destroys the window before CoUninitialize runs.
    ShownWindow window;
    for (int page = 0; page < window->PageCount(); ++page) {
      // Page 0 needs no key press; each later page is one Ctrl+Tab on from the page just captured.
      while (window->CurrentPage() != page) {
        const int before = window->CurrentPage();
        Press(VK_TAB, kControl);
        PumpUntil(
            *window, [&] { return window->CurrentPage() != before; }, "the next page");
      }
      RedrawWindow(window->hwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
      // The screen shows the drawing a moment after it is done: take it once two looks agree.
      Capture capture = CaptureWindow(window->hwnd());
      // The first look never ends the loop, even if it matches, so at least two follow the initial
      // capture. After 50 looks the latest capture is used as it is.
      for (int look = 0; look < 50; ++look) {
        // A condition that already holds makes this handle the waiting messages once and return.
        PumpUntil(
            *window, [] { return true; }, "nothing");
        Sleep(40);
        Capture again = CaptureWindow(window->hwnd());
        const bool settled = again.pixels == capture.pixels;
        capture = std::move(again);
        if (settled && look > 0) break;
      }
      wchar_t name[32];
      swprintf(name, 32, L"\\page-%02d.png", page + 1);
      // A failed page is counted and the rest are still rendered; the exit code reports it at the
      // end.
      if (!WritePng(capture, folder + name)) {
        std::fprintf(stderr, "could not write page %d\n", page + 1);
        ++failed;
      }
    }
  }
  CoUninitialize();
  return failed == 0 ? 0 : 1;
}
