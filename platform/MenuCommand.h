#pragma once

namespace morvane {

// The menu commands of the main window and of the review popup.
enum class MenuCommand {
  Mn_gam,  // with the item index 0..3
  Mn_atf,
  Mn_rst,
  Mn_exr,
  Mn_dcn,
  Mn_qit,
  Mn_ver,
  Mn_atf2,
  Mn_rst2,
  Mn_exr2,
  Mn_lvl,  // with the level index 0..4 (levels 1..5)
  Mn_cpl,  // play the computer
  Mn_sav,  // save the kept match as a file
  Mn_opn,  // open a match file into review
  Mn_ana,  // the analysis window
  Mn_tbk,  // take back the person's last move (a computer match)
  Mn_hnt,  // show the computer's choice for the person (a computer match)
  Mn_rsg,  // resign (a computer match)
  Mn_sta,  // who starts against the computer, index 0..2: at random, me, the computer
  Mn_col,  // the person's colour against the computer, index 0 red, 1 blue
  Mn_lmv,  // the last-move mark on or off
  Mn_lgl,  // the legal-cell marks on or off
};

}  // namespace morvane
