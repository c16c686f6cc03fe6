#pragma once

#include <windows.h>

#include <map>
#include <string>

// The shape drawings, carried as PNG resources named after the layout's pictures, decoded once
// at the size they are shown and drawn over the page with their transparency.
class ShapePictures {
 public:
  explicit ShapePictures(int side);  // pixels
  ~ShapePictures();
  ShapePictures(const ShapePictures&) = delete;
  ShapePictures& operator=(const ShapePictures&) = delete;

  // Centres the named drawing in the rectangle; false when there is no such picture.
  bool Draw(HDC dc, const std::string& name, const RECT& area);

 private:
  HBITMAP Bitmap(const std::string& name);

  int side_;
  bool comStarted_;
  std::map<std::string, HBITMAP> bitmaps_;
};
