#include "screens/TitleMenu.h"

#include "platform/WindowLayout.h"
#include "screens/ScreenTexts.h"
#include "screens/Sprites.h"

namespace morvane {

namespace {

constexpr ClientRect Area = WindowLayout::PlayArea;
// The play area's last column and row.
constexpr int Right = Area.width - 1;
constexpr int Bottom = Area.height - 1;

template <typename T, std::size_t N>
void showAll(const std::array<T*, N>& controls) {
  for (T* c : controls) {
    if (c) c->setVisible(true);
  }
}

// The menu item named by a letter key: E, S, C, R; -1 for any other key.
int itemOfKey(int keyCode) {
  switch (keyCode) {
    case 69:
      return 0;
    case 83:
      return 1;
    case 67:
      return 2;
    case 82:
      return 3;
    default:
      return -1;
  }
}

int floorDiv(int a, int b) {
  int q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

TitleMenu::TitleMenu(MatchState& s, Ports& ports, Procedures& procs, Drawing& drawing)
    : s_(s), p_(ports), procs_(procs), drawing_(drawing) {}

void TitleMenu::BuildTitle() {
  Surface& back = *p_.picBack;
  // Nested rectangles, one step of green brighter each pixel inwards.
  for (int i = 0; i < 64; ++i) {
    back.fillRect(i, i, Right - i, Bottom - i, BackColor + PaletteFlag + i * 0x100);
  }
  // The word over a square halo: ring i covers every offset up to halo - i
  // and overdraws the rings before it.
  constexpr ScreenText Word = ScreenTexts::TitleWord;
  for (int i = 0; i <= Word.halo; ++i) {
    for (int j = i - Word.halo; j <= Word.halo - i; ++j) {
      for (int k = i - Word.halo; k <= Word.halo - i; ++k) {
        drawing_.Print(Word, 0x004000 + i * 0x201820, j, k);
      }
    }
  }
  drawing_.Print(ScreenTexts::TitleMark, 0xFFFFFF);
  drawing_.Print(ScreenTexts::TitlePrompt, 0x00FFFF);
  s_.Mode = Mode::Title;
  s_.HoverButton = Hover::None;
  s_.HoverX = Hover::None;
}

void TitleMenu::ShowMenu() {
  if (s_.Mode == Mode::Title) {
    p_.screen->fillRect(0, 0, p_.screen->width() - 1, p_.screen->height() - 1, BackColor);
    showAll(p_.FrameLine);
    showAll(p_.lblState);
    if (p_.txtSpeak) p_.txtSpeak->setVisible(true);
  }
  for (Label* l : p_.lblState) {
    if (l) l->setCaption("");
  }
  for (MenuItem* m : p_.Mn_gam) {
    m->setVisible(true);
    m->setChecked(false);
  }
  p_.Mn_gam[0]->setEnabled(true);
  p_.Mn_gam[1]->setEnabled(!s_.MyName.empty());
  p_.Mn_gam[2]->setEnabled(!s_.MyName.empty());
  p_.Mn_gam[3]->setEnabled(!s_.SavedRecord.empty());
  p_.Mn_dcn->setEnabled(false);
  if (p_.Mn_cpl != nullptr) {
    p_.Mn_cpl->setChecked(false);
    // Without a name, Play asks for one first.
    p_.Mn_cpl->setEnabled(true);
  }
  p_.shell->setPointer(Pointer::Arrow);

  // The caption strip: band i + 1 holds caption i, band 0 is blank.
  Surface& action = *p_.picAction;
  action.fillRect(0, 0, Right, Bottom, BackColor);
  constexpr ScreenText Caption = ScreenTexts::MenuCaption;
  action.setFontSize(Caption.points);
  for (int i = 0; i < 4; ++i) {
    const TextExtent ext = action.measureText(s_.Captions[i]);
    action.setTextColor(s_.Palette[i] + PaletteFlag);
    action.printText(Caption.x - ext.width / 2, Caption.y + Caption.box.height * (i + 1),
                     s_.Captions[i]);
  }

  Surface& back = *p_.picBack;
  back.fillRect(0, 0, Right, Bottom, BackColor);
  drawing_.Print(ScreenTexts::MenuHeading, 0x00FF00);
  for (int i = 0; i < 4; ++i) {
    if (p_.Mn_gam[i]->enabled()) {
      back.blit(6 + 60 * i, 80, Sprites::IconWidth, Sprites::IconHeight, *p_.picChara,
                Sprites::IconX(i), Sprites::IconY, RasterOp::Copy);
    }
  }

  Surface& screen = *p_.screen;
  screen.fillRect(0, 0, Right, Bottom, BackColor);
  s_.LastTick = static_cast<std::int32_t>(p_.clock->tickCount());
  // The heading's box rises but for its tail, one row a frame.
  constexpr ClientRect Rising = ScreenTexts::MenuHeading.box;
  constexpr int RisingRows = Rising.height - ScreenTexts::HeadingTail;
  for (int i = 1; i <= RisingRows; ++i) {
    screen.blit(Rising.x, Rising.y + RisingRows - i, Rising.width, i, back, Rising.x, Rising.y,
                RasterOp::Copy);
    screen.blit(0, 120 - 2 * i, Area.width, 2 * i, back, 0, 80, RasterOp::Copy);
    drawing_.WaitFrame(20);
  }
  // The heading's brackets reach into the tail: once it stands, it shows whole.
  screen.blit(Rising.x, Rising.y + RisingRows, Rising.width, ScreenTexts::HeadingTail, back,
              Rising.x, Rising.y + RisingRows, RasterOp::Copy);
  s_.Mode = Mode::Menu;
  s_.Selected = Role::None;
}

void TitleMenu::MouseMove(int x, int y) {
  if (s_.Mode != Mode::Menu) return;
  int n = floorDiv(x, 60);
  if (n < 0 || n > 3 || y < 74 || y > 125 || !p_.Mn_gam[n]->enabled()) n = Role::None;
  if (n == s_.Selected) return;
  s_.Selected = static_cast<std::int16_t>(n);
  // Band n + 1 of picAction, band 0 (blank) for none.
  constexpr ClientRect Band = ScreenTexts::MenuCaption.box;
  p_.screen->blit(Band.x, 136, Band.width, Band.height, *p_.picAction, Band.x,
                  Band.y + Band.height * (n + 1), RasterOp::Copy);
  p_.shell->setPointer(n >= 0 ? Pointer::UpArrow : Pointer::Arrow);
}

void TitleMenu::MouseDown(int /*button*/, int /*x*/, int /*y*/) {
  if (s_.Mode == Mode::Title) {
    ShowMenu();
  } else if (s_.Mode == Mode::Menu && s_.Selected != Role::None) {
    s_.DlgState = Dlg::None;
    procs_.AnswerDialog(false);
  }
}

void TitleMenu::KeyDown(int keyCode, int /*shift*/) {
  if (s_.Mode == Mode::Title) {
    ShowMenu();
    return;
  }
  if (s_.Mode != Mode::Menu) return;
  const int item = itemOfKey(keyCode);
  if (item < 0 || !p_.Mn_gam[item]->enabled()) return;
  p_.shell->beep();
  s_.Selected = static_cast<std::int16_t>(item);
  s_.DlgState = Dlg::None;
  procs_.AnswerDialog(false);
}

void TitleMenu::MenuTitleOpened() {
  if (s_.Mode == Mode::Title) ShowMenu();
}

}  // namespace morvane
