#include "form_logic/form3.h"

// The twelve calculators: each hands its page's texts and list positions to the calculation
// core and writes what it computed.

void TForm3::Calc(TObject*) {
  Announce("Calc");
  WriteResults(core::RoundTube(l.Text(), d1.Text(), d2.Text(), h.Text(), n.Text(),
                               Material.ItemIndex()),
               V, m);
}

void TForm3::CalcProf(TObject*) {
  Announce("CalcProf");
  WriteResults(core::RectangularTube(lprof.Text(), aprof.Text(), bprof.Text(), hprof.Text(),
                                     nprof.Text(), MaterialProf.ItemIndex()),
               vprof, mprof);
}

void TForm3::CalcS(TObject*) {
  Announce("CalcS");
  WriteResults(core::RoundBar(ls.Text(), ds.Text(), ns.Text(), MaterialS.ItemIndex()), vs, ms);
}

void TForm3::CalcSh(TObject*) {
  Announce("CalcSh");
  WriteResults(core::Sphere(dsh.Text(), nsh.Text(), MaterialSh.ItemIndex()), vsh, msh);
}

void TForm3::CalcK(TObject*) {
  Announce("CalcK");
  WriteResults(core::Cone(hk.Text(), dk.Text(), rk.Text(), nk.Text(), MaterialK.ItemIndex()), vk,
               mk);
}

void TForm3::CalcL(TObject*) {
  Announce("CalcL");
  WriteResults(core::Strip(ll.Text(), al.Text(), bl.Text(), nl.Text(), MaterialL.ItemIndex()), vl,
               ml);
}

void TForm3::Calc6(TObject*) {
  Announce("Calc6");
  WriteResults(core::HexagonBar(l6.Text(), d6.Text(), n6.Text(), Material6.ItemIndex()), v6, m6);
}

void TForm3::CalcGP(TObject*) {
  Announce("CalcGP");
  WriteResults(core::Angle(lgp.Text(), agp.Text(), bgp.Text(), hgp.Text(), ngp.Text(),
                           MaterialGP.ItemIndex()),
               vgp, mgp);
}

void TForm3::CalcP(TObject*) {
  Announce("CalcP");
  WriteResults(core::Pyramid(hp.Text(), np.Text(), ap.Text(), kolich.Text(), MaterialP.ItemIndex()),
               vp, mp);
}

void TForm3::CalcA(TObject*) {
  Announce("CalcA");
  WriteResults(core::Rebar(la.Text(), na.Text(), da.ItemIndex()), va, ma);
}

void TForm3::CalcShvel(TObject*) {
  Announce("CalcShvel");
  WriteResults(core::Channel(lshvel.Text(), nshvel.Text(), sshvel.ItemIndex()), vshvel, mshvel);
}

void TForm3::CalcDv(TObject*) {
  Announce("CalcDv");
  WriteResults(core::IBeam(ldv.Text(), ndv.Text(), DvutavrTip.ItemIndex(), ddv.ItemIndex(),
                           ddv.ItemCount() > 0),
               vdv, mdv);
}
