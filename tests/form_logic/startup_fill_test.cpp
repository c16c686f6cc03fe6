#include <gtest/gtest.h>

#include "form_logic/form3.h"

TEST(Smoke, Startup) {
  TForm3 f;
  f.Activate();
  auto p = [](const char* n, TEdit& v, TEdit& m) { printf("%s %s %s\n", n, v.Text().c_str(), m.Text().c_str()); };
  p("tube", f.V, f.m); printf("h=%s\n", f.h.Text().c_str());
  p("prof", f.vprof, f.mprof); p("bar", f.vs, f.ms); printf("rs=%s\n", f.rs.Text().c_str());
  p("strip", f.vl, f.ml); p("rebar", f.va, f.ma); p("angle", f.vgp, f.mgp); p("hex", f.v6, f.m6);
  p("channel", f.vshvel, f.mshvel); p("ibeam", f.vdv, f.mdv); p("sphere", f.vsh, f.msh);
  p("cone", f.vk, f.mk); p("pyr", f.vp, f.mp);
}
