#pragma once

#include <string>

#include "form_logic/numbers.h"
#include "foundation/expected.h"

// The arithmetic of the twelve pages, free of any form: from the texts of a page's fields and
// its list positions to what the page shows. The form's handlers call these and write the
// results under their event rules; the bill calls them directly. Each function throws
// CalcError for a fault met before anything would be written, in the page's order of
// conversion, so the message names the same text the page's error box names.

// What a calculator shows: nothing (the results are cleared), or the volume and the mass.
struct CalcOutcome {
  bool cleared = true;
  ShownNumber volume;
  ShownNumber mass;
  // A fault after the volume was formed: the page shows the volume, then reports this.
  std::string massError;
};

namespace core {

// Calculators. A material row indexes Mat; a rebar or channel row Arm or Shvel; an I-beam
// grade is the position within its family's list (family: item of the family list).
CalcOutcome RoundTube(const std::string& l, const std::string& d1, const std::string& d2,
                      const std::string& h, const std::string& n, int materialRow);
CalcOutcome RectangularTube(const std::string& l, const std::string& a, const std::string& b,
                            const std::string& h, const std::string& n, int materialRow);
CalcOutcome RoundBar(const std::string& l, const std::string& d, const std::string& n,
                     int materialRow);
CalcOutcome Strip(const std::string& l, const std::string& a, const std::string& b,
                  const std::string& n, int materialRow);
CalcOutcome Rebar(const std::string& l, const std::string& n, int rebarRow);
CalcOutcome Angle(const std::string& l, const std::string& a, const std::string& b,
                  const std::string& h, const std::string& n, int materialRow);
CalcOutcome HexagonBar(const std::string& l, const std::string& d, const std::string& n,
                       int materialRow);
CalcOutcome Channel(const std::string& l, const std::string& n, int channelRow);
// hasGrades: the grade list is filled (it is empty for a family outside the list).
CalcOutcome IBeam(const std::string& l, const std::string& n, int family, int grade,
                  bool hasGrades);
CalcOutcome Sphere(const std::string& d, const std::string& n, int materialRow);
// The radius is required, though only the diameter enters the volume.
CalcOutcome Cone(const std::string& h, const std::string& d, const std::string& r,
                 const std::string& n, int materialRow);
CalcOutcome Pyramid(const std::string& h, const std::string& sides, const std::string& a,
                    const std::string& count, int materialRow);

// Mode derivations: the text of the size the mode fills in.
// Round tube: mode 0 gives the wall, 1 the outer diameter, 2 the inner diameter.
std::string DerivedTubeSize(int mode, const std::string& d1, const std::string& d2,
                            const std::string& h);
// Round bar, sphere and cone: the radius from a diameter, or the diameter from a radius.
std::string DerivedDiameterOrRadius(bool fromDiameter, const std::string& source);

// An I-beam family item: the first row of its run in DvutavrS, and its density.
struct IBeamFamily {
  int firstRow;
  double density;
};
// The family item's run and density; fails outside the list.
Expected<IBeamFamily> IBeamFamilyRows(int family);

}  // namespace core
