/*
 * Holds the fixed table of pages and hands it out by reference. An entry gives the page's title
 * and object name, its inputs with caption, label top, rectangle and tab order, then the names and
 * tab orders of the two results and the resource path of the picture. Coordinates are unscaled
 * design units. The small helpers above the table supply the rectangles that repeat from page to
 * page, and fields that deviate from them spell out their own.
 */
#include "window_shell/page_layouts.h"

namespace {

// Passed with every kWideList entry as its last value. The other inputs leave that value out and
// so get the member's default.
constexpr int kMaterialRows = 36;
// The list spans x 161 to 416, past 235 where the radio groups start, so a group has to sit below
// it. A list at top 15 ends at y 36, and the highest group starts at 43.
QRect kWideList(int top) { return QRect(161, top, 256, 22); }
// Rows usually step by 30: kEdit(45) covers y 45 to 66, which leaves 8 units free before
// kEdit(75). The right edge at 228 stays clear of the radio groups at 235.
QRect kEdit(int top) { return QRect(161, top, 68, 22); }

}  // namespace

const std::vector<PageLayout>& PageLayouts() {
  // Tab orders are counted per page across inputs and both results, from 0 without gaps or
  // repeats, so adding or removing a field means renumbering the rest. On the first page Tab goes
  // d1, d2, h, l, m, Material, RadioGroup1, V, n, which is not the order of the rows. A null
  // caption, as the radio groups have, goes with a label top of 0 that places nothing. The number
  // in an object name says nothing about position: the second entry is TabSheet4.
  static const std::vector<PageLayout> pages = {
      {"Труба", "TabSheet1",
       {
           {"Material", "Материал", 18, kWideList(15), 5, kMaterialRows},
           {"l", "Длина, м", 48, kEdit(45), 3},
           {"d1", "Внутренний диаметр, мм", 78, kEdit(75), 0},
           {"d2", "Внешний диаметр, мм", 108, kEdit(105), 1},
           {"h", "Толщина стенки, мм", 138, kEdit(135), 2},
           {"n", "Количество, шт", 168, kEdit(165), 8},
           {"RadioGroup1", nullptr, 0, QRect(235, 66, 265, 91), 6},
       },
       "V", 7, "m", 4, ":/pictures/round_tube.svg"},

      {"Профильная труба", "TabSheet4",
       {
           {"MaterialProf", "Материал", 18, kWideList(15), 0, kMaterialRows},
           {"lprof", "Длина, м", 48, kEdit(45), 1},
           {"aprof", "Ширина, мм", 78, kEdit(75), 2},
           {"bprof", "Высота, мм", 108, kEdit(105), 3},
           {"hprof", "Толщина стенки, мм", 138, kEdit(135), 4},
           {"nprof", "Количество, шт", 168, kEdit(165), 5},
       },
       "vprof", 6, "mprof", 7, ":/pictures/rectangular_tube.svg"},

      {"Пруток", "TabSheet2",
       {
           {"MaterialS", "Материал", 18, kWideList(15), 0, kMaterialRows},
           {"ls", "Длина, м", 48, kEdit(45), 1},
           {"ds", "Диаметр, мм", 78, kEdit(75), 2},
           {"rs", "Радиус, мм", 108, kEdit(105), 5},
           {"ns", "Количество, шт", 138, kEdit(135), 7},
           {"RadioGroup2", nullptr, 0, QRect(235, 71, 265, 55), 6},
       },
       "vs", 3, "ms", 4, ":/pictures/round_bar.svg"},

      {"Лента, лист, плита, прямоугольный стержень", "TabSheet5",
       {
           {"MaterialL", "Материал", 18, kWideList(15), 0, kMaterialRows},
           {"ll", "Длина, м", 48, kEdit(45), 1},
           {"al", "Ширина, мм", 78, kEdit(75), 2},
           {"bl", "Высота, мм", 108, kEdit(105), 3},
           {"nl", "Количество, шт", 138, kEdit(135), 4},
       },
       "vl", 5, "ml", 6, ":/pictures/strip.svg"},

      {"Арматура", "TabSheet7",
       {
           {"la", "Длина, м", 18, kEdit(15), 0},
           {"da", "Номер профиля", 48, QRect(161, 45, 69, 22), 1},
           {"na", "Количество, шт", 78, QRect(162, 75, 68, 22), 2},
       },
       "va", 3, "ma", 4, ":/pictures/rebar.svg"},

      {"Уголок", "TabSheet6",
       {
           {"MaterialGP", "Материал", 18, kWideList(15), 0, kMaterialRows},
           {"lgp", "Длина, м", 48, kEdit(45), 1},
           {"agp", "Ширина, мм", 78, kEdit(75), 5},
           {"bgp", "Высота, мм", 108, kEdit(107), 6},
           {"hgp", "Толщина полки, мм", 138, kEdit(135), 7},
           {"ngp", "Количество, шт", 168, QRect(162, 165, 68, 22), 2},
       },
       "vgp", 3, "mgp", 4, ":/pictures/angle.svg"},

      {"Шестигранник", "TabSheet8",
       {
           {"Material6", "Материал", 18, kWideList(15), 0, kMaterialRows},
           {"l6", "Длина, м", 48, kEdit(45), 1},
           {"d6", "Размер, мм", 78, kEdit(75), 5},
           {"n6", "Количество, шт", 108, kEdit(105), 2},
       },
       "v6", 3, "m6", 4, ":/pictures/hexagon_bar.svg"},

      {"Швеллер", "TabSheet9",
       {
           {"lshvel", "Длина, м", 18, kEdit(15), 0},
           {"sshvel", "Марка", 48, QRect(161, 45, 69, 22), 1},
           {"nshvel", "Количество, шт", 78, QRect(162, 75, 68, 22), 2},
       },
       "vshvel", 3, "mshvel", 4, ":/pictures/channel.svg"},

      {"Двутавр", "TabSheet10",
       {
           {"DvutavrTip", "Тип профиля", 18, kWideList(15), 5, kMaterialRows},
           {"ldv", "Длина, м", 48, QRect(162, 43, 68, 22), 0},
           {"ddv", "Марка", 78, QRect(161, 75, 69, 22), 1},
           {"ndv", "Количество, шт", 108, QRect(162, 105, 68, 22), 2},
       },
       "vdv", 3, "mdv", 4, ":/pictures/ibeam.svg"},

      {"Шар", "TabSheet3",
       {
           {"MaterialSh", "Материал", 18, kWideList(15), 0, kMaterialRows},
           {"dsh", "Диаметр, мм", 48, kEdit(45), 1},
           {"rsh", "Радиус, мм", 78, kEdit(75), 2},
           {"nsh", "Количество, шт", 108, kEdit(105), 3},
           {"RadioGroup3", nullptr, 0, QRect(235, 43, 265, 55), 4},
       },
       "vsh", 5, "msh", 6, ":/pictures/sphere.svg"},

      {"Конус", "Конус",
       {
           {"MaterialK", "Материал", 18, kWideList(15), 0, kMaterialRows},
           {"hk", "Высота, мм", 48, kEdit(45), 1},
           {"dk", "Диаметр основания, мм", 78, kEdit(75), 2},
           {"rk", "Радиус основания, мм", 108, kEdit(105), 3},
           {"nk", "Количество, шт", 138, kEdit(135), 4},
           {"RadioGroup4", nullptr, 0, QRect(235, 71, 265, 55), 5},
       },
       "vk", 7, "mk", 6, ":/pictures/cone.svg"},

      {"Пирамида", "Пирамида",
       {
           {"MaterialP", "Материал", 18, kWideList(15), 0, kMaterialRows},
           {"hp", "Высота, мм", 48, kEdit(45), 1},
           {"np", "Количество сторон основания", 78, QRect(192, 75, 37, 22), 2},
           {"ap", "Длина основания, мм", 108, kEdit(105), 3},
           {"kolich", "Количество, шт", 138, kEdit(135), 4},
       },
       "vp", 5, "mp", 6, ":/pictures/pyramid.svg"},
  };
  // The static table is built on the first call and lives until the program ends, so callers may
  // keep references into it.
  return pages;
}
