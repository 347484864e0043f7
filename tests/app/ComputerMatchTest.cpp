// The window's match against the computer on the fake platform: the test
// stands in for the opponent's program at the far end of the connection.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include <vector>
#include <memory>
#include <string>

#include "app/Form1.h"
#include "app/HintFinder.h"
#include "engine/Engine.h"
#include "game/Rules.h"
#include "game/TakeBack.h"
#include "opponent/OpponentOptions.h"
#include "platform/Socket.h"
#include "platform/SocketEvents.h"
#include "platform/fake/FakeDesk.h"
#include "platform/fake/FakeLoop.h"
#include "platform/fake/FakeNetwork.h"
#include "platform/fake/FakeSocket.h"
#include "screens/BoardPixels.h"
#include "tests/support/RandomGame.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestTime.h"

namespace morvane {
namespace {

// The far end as the opponent's program speaks it, by hand.
class RawPeer : public SocketEvents {
 public:
  explicit RawPeer(FakeNetwork& network) : socket_(network.socket()) { socket_->setEvents(this); }
  ~RawPeer() override { socket_->setEvents(nullptr); }

  void connect(const std::string& host, int port) {
    socket_->setRemoteHost(host);
    socket_->setRemotePort(port);
    socket_->connect();
  }
  // Takes over a socket already connected, in place of its own.
  void take(std::unique_ptr<FakeSocket> socket) {
    socket_->setEvents(nullptr);
    socket_ = std::move(socket);
    socket_->setEvents(this);
  }
  void send(const std::string& text) { socket_->sendData(text); }
  FakeSocket& socket() { return *socket_; }
  std::string received;
  bool failed = false;
  bool closed = false;

  void tcpSocket_DataArrival() override { received += socket_->getData(); }
  void tcpSocket_ConnectionRequest(int) override {}
  void tcpSocket_SendComplete() override {}
  void tcpSocket_Close() override { closed = true; }
  void tcpSocket_Error() override { failed = true; }

 private:
  std::unique_ptr<FakeSocket> socket_;
};

class ComputerMatchTest : public ::testing::Test {
 protected:
  ComputerMatchTest()
      : folder_("computer-test"),
        network_(loop_),
        socket_(network_.socket()),
        desk_(loop_, *socket_, folder_.string(), MORVANE_ASSETS_DIR) {}

  // The opponent's program stands beside the window's unless a test takes
  // it away.
  void start(const std::string& name = "Ann", bool programThere = true) {
    if (!name.empty()) desk_.settings().write("Morvane", "User", "ID", name);
    if (programThere) {
      std::ofstream(folder_.path() / "morvane-opponent").put('\n');
    }
    form_ = std::make_unique<Form1>(desk_.ports(), folder_.string() + "/reverse.wav");
    desk_.attach(*form_);
    form_->Load();
    form_->Mn_mnu_Click();
    ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Menu; }, 5000));
  }

  MatchState& s() { return form_->state(); }
  FakeProcess& opponent() { return desk_.opponent(); }
  bool onPanel(int dlg) { return s().Mode == Mode::Dialog && s().DlgState == dlg; }

  // Play: the opponent's program as started takes the end of the pair it
  // was given and names itself; the board follows without a panel. True
  // when no panel was composed on the way (every panel has a button bar).
  bool playToBoard(RawPeer& peer, const std::string& name = "Club", int coin = 0) {
    const int before = opponent().starts();
    s().ButtonCount = 0;
    form_->Menu_Click(MenuCommand::Mn_cpl, 0);
    if (s().ButtonCount > 0) return false;
    if (!loop_.runUntil([&] { return opponent().starts() > before; }, 5000)) return false;
    return s().Selected == Role::Client ? servePeer(peer, name, coin) : connectPeer(peer, name);
  }
  // The person plays blue: the opponent just started serves its end as the
  // program does with the arguments it was given: its name, then the
  // starter they say (coin when they leave it to chance). True once the
  // board runs, no panel composed on the way.
  bool servePeer(RawPeer& peer, const std::string& name, int coin = 0) {
    bool panel = s().ButtonCount > 0;
    peer.received.clear();
    EXPECT_EQ(socket_->serverPort(), 0);
    EXPECT_GE(opponent().passed(), 0);
    EXPECT_EQ(opponent().argument("--socket-fd"), std::to_string(opponent().passed()));
    // The fake's ends are no descriptors: the line is read with one.
    std::vector<std::string> line = opponent().arguments();
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      if (line[i] == "--socket-fd") line[i + 1] = "9";
    }
    std::string error;
    const auto options = OpponentOptions::parse(line, error);
    if (!options) {
      ADD_FAILURE() << error;
      return false;
    }
    EXPECT_EQ(options->role, OpponentOptions::Role::Listen);
    EXPECT_EQ(options->socketFd, 9);
    auto end = network_.privateSocket(opponent().passed());
    if (end == nullptr) return false;
    peer.take(std::move(end));
    peer.send("ID:" + name + "\r");
    if (!loop_.runUntil([&] { return peer.received == "ID:Ann\rIP:127.0.0.1\r"; }, 5000)) {
      return false;
    }
    const int fixed = options->starterCoin();
    peer.send("BG:" + std::to_string(fixed >= 0 ? fixed : coin) + "\r");
    const bool board = loop_.runUntil(
        [&] {
          panel = panel || s().ButtonCount > 0;
          return s().Mode == Mode::Board && s().DlgState == Dlg::Playing;
        },
        5000);
    return board && !panel;
  }
  // The opponent just started takes its end and says who it is; true once
  // the board runs, no panel composed on the way. Nothing listens on the
  // network meanwhile.
  bool connectPeer(RawPeer& peer, const std::string& name) {
    bool panel = s().ButtonCount > 0;
    peer.received.clear();
    EXPECT_EQ(socket_->serverPort(), 0);
    EXPECT_EQ(opponent().argument("--connect"), "");
    EXPECT_GE(opponent().passed(), 0);
    EXPECT_EQ(opponent().argument("--socket-fd"), std::to_string(opponent().passed()));
    auto end = network_.privateSocket(opponent().passed());
    if (end == nullptr) return false;
    peer.take(std::move(end));
    if (!loop_.runUntil([&] { return peer.received == "ID:Ann\r"; }, 5000)) return false;
    peer.send("ID:" + name + "\rIP:127.0.0.1\r");
    const bool board = loop_.runUntil(
        [&] {
          panel = panel || s().ButtonCount > 0;
          return s().Mode == Mode::Board && s().DlgState == Dlg::Playing;
        },
        5000);
    return board && !panel;
  }
  // The starter that the window told the peer.
  int starterSent(RawPeer& peer) {
    loop_.runUntil([&] { return peer.received.find("BG:") != std::string::npos; }, 5000);
    const std::size_t at = peer.received.find("BG:");
    return at == std::string::npos ? -1 : peer.received[at + 3] - '0';
  }
  // Resigns the running match, then answers the game-set screen and the keep
  // question (keep: whether to keep it); the rematch question follows.
  void resignToRematch(bool keep) {
    desk_.shell().pushAnswer(true);
    form_->Menu_Click(MenuCommand::Mn_rsg, 0);
    ASSERT_TRUE(loop_.runUntil([&] { return onPanel(Dlg::GameSet); }, 5000));
    form_->Form_KeyDown(KeyCode::Enter, 0);
    ASSERT_TRUE(loop_.runUntil([&] { return onPanel(Dlg::AskKeep); }, 5000));
    form_->Form_KeyDown(keep ? KeyCode::Enter : KeyCode::Escape, 0);
    ASSERT_TRUE(loop_.runUntil([&] { return onPanel(Dlg::AskRematch); }, 5000));
  }
  TempFolder folder_;
  FakeLoop loop_;
  FakeNetwork network_;
  std::unique_ptr<FakeSocket> socket_;
  FakeDesk desk_;
  std::unique_ptr<Form1> form_;
};

TEST_F(ComputerMatchTest, PlayGoesStraightToTheBoardAtTheChosenLevelUnderTheLevelsName) {
  start();
  ASSERT_TRUE(desk_.mnCpl().enabled());
  EXPECT_TRUE(desk_.mnLvl(2).checked());
  form_->Menu_Click(MenuCommand::Mn_lvl, 3);
  EXPECT_EQ(desk_.settings().read("Morvane", "Computer", "Level", ""), "4");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(desk_.mnLvl(i).checked(), i == 3) << i;

  RawPeer peer(network_);
  ASSERT_TRUE(playToBoard(peer, "Expert"));
  EXPECT_EQ(opponent().program(), desk_.files().programFolder() + "/morvane-opponent");
  EXPECT_EQ(opponent().argument("--level"), "4");
  EXPECT_EQ(opponent().argument("--name"), "Expert");
  EXPECT_EQ(s().MyAddress, "127.0.0.1");
  EXPECT_EQ(s().PeerName, "Expert");
  // The role items are gone from the menu while the match runs; Play is
  // checked and disabled; the panels name the computer.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(desk_.mnGam(i).visible()) << i;
  EXPECT_TRUE(desk_.mnCpl().checked());
  EXPECT_FALSE(desk_.mnCpl().enabled());
  EXPECT_EQ(s().Captions[Role::Server], "Computer");
  EXPECT_TRUE(desk_.mnRsg().enabled());

  const int first = starterSent(peer);
  EXPECT_TRUE(first == 0 || first == 1) << peer.received;
  EXPECT_EQ(peer.received.substr(0, 7), "ID:Ann\r");
  EXPECT_EQ(desk_.lblState(0).caption(), "Ann");
  EXPECT_EQ(desk_.lblState(3).caption(), "Expert");
  EXPECT_TRUE(opponent().running());

  // The window closes (its question answered Yes): the opponent ends too.
  desk_.shell().pushAnswer(true);
  EXPECT_TRUE(form_->Form_QueryUnload());
  form_.reset();
  EXPECT_FALSE(opponent().running());
  EXPECT_EQ(opponent().stops(), 1);
}

// What `morvane --computer` does once the window is up: Play chosen on the
// title screen, with a name and without one.
TEST_F(ComputerMatchTest, PlayFromTheTitleShowsTheMenuThenGoesStraightToTheBoard) {
  for (const bool named : {true, false}) {
    form_.reset();
    desk_.settings().write("Morvane", "User", "ID", named ? "Ann" : "");
    std::ofstream(folder_.path() / "morvane-opponent").put('\n');
    form_ = std::make_unique<Form1>(desk_.ports(), folder_.string() + "/reverse.wav");
    desk_.attach(*form_);
    form_->Load();
    ASSERT_EQ(s().Mode, Mode::Title);
    const int starts = opponent().starts();
    form_->Menu_Click(MenuCommand::Mn_cpl, 0);
    if (!named) {
      ASSERT_TRUE(loop_.runUntil([&] { return onPanel(Dlg::Entry); }, 5000));
      // The status panel came with the menu screen.
      EXPECT_TRUE(desk_.lblState(0).visible());
      desk_.txtInput().setText("Ann");
      form_->Form_KeyDown(KeyCode::Enter, 0);
    }
    ASSERT_TRUE(loop_.runUntil([&] { return opponent().starts() == starts + 1; }, 5000)) << named;
    EXPECT_TRUE(desk_.lblState(0).visible());
    RawPeer peer(network_);
    EXPECT_TRUE(connectPeer(peer, "Club")) << named;
    desk_.shell().pushAnswer(true);
    form_->Form_QueryUnload();
  }
}

TEST_F(ComputerMatchTest, WithoutANameTheNameEntryComesFirstAndTheMatchFollowsItsOk) {
  start("");
  ASSERT_TRUE(desk_.mnCpl().enabled());
  form_->Menu_Click(MenuCommand::Mn_cpl, 0);
  ASSERT_TRUE(loop_.runUntil([&] { return onPanel(Dlg::Entry); }, 5000));
  EXPECT_EQ(opponent().starts(), 0);
  desk_.txtInput().setText("Ann");
  form_->Form_KeyDown(KeyCode::Enter, 0);
  ASSERT_TRUE(loop_.runUntil([&] { return opponent().starts() == 1; }, 5000));
  EXPECT_EQ(desk_.settings().read("Morvane", "User", "ID", ""), "Ann");
  EXPECT_EQ(desk_.shell().caption(), "Morvane - Ann");
  RawPeer peer(network_);
  EXPECT_TRUE(connectPeer(peer, "Club"));
}

TEST_F(ComputerMatchTest, ANameEntryCancelledOrLeftEmptyStartsNoMatch) {
  for (const bool cancel : {true, false}) {
    form_.reset();
    start("");
    form_->Menu_Click(MenuCommand::Mn_cpl, 0);
    ASSERT_TRUE(loop_.runUntil([&] { return onPanel(Dlg::Entry); }, 5000));
    desk_.txtInput().setText("");
    form_->Form_KeyDown(cancel ? KeyCode::Escape : KeyCode::Enter, 0);
    ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Menu; }, 5000));
    loop_.runFor(500);
    EXPECT_EQ(opponent().starts(), 0) << cancel;
    EXPECT_EQ(s().Mode, Mode::Menu) << cancel;
    EXPECT_EQ(socket_->state(), SocketState::Closed) << cancel;
  }
}

TEST_F(ComputerMatchTest, TheStarterChoiceIsKeptAndDecidesWhoMovesFirst) {
  struct Case {
    int item;
    const char* stored;
    int coin;  // the window's coin, for the random draw
    int first;
  };
  const Case cases[] = {{0, "Random", 1, 1}, {0, "Random", 0, 0}, {1, "Me", 1, 0},
                        {2, "Computer", 0, 1}};
  for (const Case& c : cases) {
    form_.reset();
    start();
    form_->Menu_Click(MenuCommand::Mn_sta, c.item);
    EXPECT_EQ(desk_.settings().read("Morvane", "Computer", "Starter", ""), c.stored);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(desk_.mnSta(i).checked(), i == c.item);
    desk_.random().pushCoin(c.coin);
    RawPeer peer(network_);
    ASSERT_TRUE(playToBoard(peer));
    EXPECT_EQ(starterSent(peer), c.first) << c.stored << " coin " << c.coin;
    EXPECT_EQ(s().Turn, c.first);
    EXPECT_EQ(s().GameRecord, std::to_string(c.first));
    desk_.shell().pushAnswer(true);
    form_->Form_QueryUnload();
  }
  // A later run reads the choice back.
  form_.reset();
  start();
  EXPECT_TRUE(desk_.mnSta(2).checked());
}

TEST_F(ComputerMatchTest, ALevelChosenBeforeTheRematchIsTheLevelOfTheRematch) {
  start();
  RawPeer peer(network_);
  ASSERT_TRUE(playToBoard(peer));
  EXPECT_EQ(opponent().argument("--level"), "3");
  resignToRematch(false);
  form_->Menu_Click(MenuCommand::Mn_lvl, 4);
  form_->Form_KeyDown(KeyCode::Enter, 0);
  ASSERT_TRUE(loop_.runUntil([&] { return opponent().starts() == 2; }, 5000));
  EXPECT_EQ(opponent().argument("--level"), "5");
  EXPECT_EQ(opponent().argument("--name"), "Master");
  RawPeer second(network_);
  ASSERT_TRUE(connectPeer(second, "Master"));
  EXPECT_EQ(desk_.lblState(3).caption(), "Master");
  EXPECT_EQ(s().Captions[Role::Server], "Computer");

  // No to the next rematch: the menu, the opponent ended, the role's caption
  // back.
  resignToRematch(false);
  form_->Form_KeyDown(KeyCode::Escape, 0);
  ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Menu; }, 5000));
  EXPECT_FALSE(opponent().running());
  EXPECT_EQ(socket_->state(), SocketState::Closed);
  EXPECT_EQ(s().Captions[Role::Server], "Play as Server");
  EXPECT_TRUE(desk_.mnGam(1).visible());
}

TEST_F(ComputerMatchTest, ResignEndsTheMatchAsLostAndItCanBeKeptAndIsCounted) {
  start();
  RawPeer peer(network_);
  ASSERT_TRUE(playToBoard(peer));
  // No to the question: the match goes on.
  desk_.shell().pushAnswer(false);
  form_->Menu_Click(MenuCommand::Mn_rsg, 0);
  loop_.runFor(200);
  EXPECT_EQ(s().DlgState, Dlg::Playing);
  const std::string record = s().GameRecord;
  resignToRematch(true);
  EXPECT_EQ(s().SavedRecord, record);
  EXPECT_EQ(desk_.settings().read("Morvane", "Review", "Score", ""), record);
  EXPECT_EQ(desk_.settings().read("Morvane", "Computer", "Lost3", ""), "1");
  EXPECT_EQ(desk_.settings().read("Morvane", "Computer", "Won3", ""), "0");
  EXPECT_NE(desk_.mnLvl(2).caption().find("0勝 0分 1敗"), std::string::npos)
      << desk_.mnLvl(2).caption();
  EXPECT_EQ(desk_.mnLvl(1).caption().find("敗"), std::string::npos);
  EXPECT_FALSE(desk_.mnRsg().enabled());
  // Nothing was sent for the resignation.
  EXPECT_EQ(peer.received.find("DC"), std::string::npos);
}

// The engine's own choice with the hint's limits, from a fresh engine.
CellPos EngineChoice(const MatchState& s) {
  engine::Engine::Options options;
  options.tableBytes = HintFinder::TableBytes;
  engine::Engine engine(options);
  engine::SearchLimits limits;
  limits.recipe = *engine::Recipe(5);
  limits.nodeLimit = HintFinder::NodeBudget;
  limits.seed = HintFinder::Seed;
  test::TestTime time;
  return engine.choose(s, limits, time).cell;
}

TEST_F(ComputerMatchTest, AHintShowsTheEnginesCellForAMomentOnThePersonsTurnOnly) {
  start();
  form_->Menu_Click(MenuCommand::Mn_sta, 1);
  RawPeer peer(network_);
  ASSERT_TRUE(playToBoard(peer));
  ASSERT_EQ(s().Turn, 0);
  // The computer's reply to the person's first move, then the hint.
  const auto shown = [&](CellPos c) {
    const int x = BoardPixels::CentreX(c.x);
    const int y = BoardPixels::CentreY(c.y);
    return desk_.screen().pixel(x, y) != desk_.picBack().pixel(x, y);
  };
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Board && s().Turn == 0; }, 5000));
    const std::string sent = peer.received;
    const CellPos expected = EngineChoice(s());
    ASSERT_TRUE(Cells::IsBoardCell(expected.x, expected.y));
    EXPECT_TRUE(desk_.mnHnt().enabled());
    form_->Menu_Click(MenuCommand::Mn_hnt, 0);
    for (const CellPos c : Cells::All) {
      if (s().Board[c.x][c.y] != Cell::Empty) continue;
      EXPECT_EQ(shown(c), c == expected) << Cells::Text(c) << " round " << round;
    }
    // It goes by itself, and nothing was sent for it.
    loop_.runFor(80 * BoardMarks::HintTicks + 200);
    EXPECT_FALSE(shown(expected));
    EXPECT_EQ(peer.received, sent);
    // The person plays the hinted cell; the computer answers with a legal move.
    desk_.shell().setCursorPos({BoardPixels::CentreX(expected.x), BoardPixels::CentreY(expected.y)});
    form_->Form_MouseMove(0, 0, BoardPixels::CentreX(expected.x), BoardPixels::CentreY(expected.y));
    form_->Form_MouseDown(MouseButton::Left, 0, BoardPixels::CentreX(expected.x),
                          BoardPixels::CentreY(expected.y));
    ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Board && s().Turn == 1; }, 5000));
    EXPECT_EQ(s().GameRecord.substr(s().GameRecord.size() - 2), Cells::Text(expected));
    // On the computer's turn a hint shows nothing.
    form_->Menu_Click(MenuCommand::Mn_hnt, 0);
    for (const CellPos c : Cells::All) {
      if (s().Board[c.x][c.y] == Cell::Empty) {
        EXPECT_FALSE(shown(c)) << Cells::Text(c);
      }
    }
    MatchState mirror = s();
    Rules::FindLegalMoves(mirror);
    const CellPos reply = EngineChoice(mirror);
    peer.send("ST:" + Cells::Text(reply) + "\r");
  }
}

// The legal cells of the player to move in s; a pass when there is none.
std::vector<CellPos> LegalMoves(const MatchState& s) {
  MatchState mirror = s;
  Rules::FindLegalMoves(mirror);
  std::vector<CellPos> legal;
  for (const CellPos c : Cells::All) {
    if (mirror.LegalMap[c.x][c.y]) legal.push_back(c);
  }
  if (legal.empty()) legal.push_back({0, 0});
  return legal;
}

// A random legal cell of the player to move in s, or a pass, by the one rule
// of the tests' random games.
CellPos RandomMove(const MatchState& s, std::mt19937& random) {
  MatchState mirror = s;
  Rules::FindLegalMoves(mirror);
  return test::RandomGame::Pick(mirror, random);
}

class TakeBackFlow : public ComputerMatchTest {
 protected:
  // The person (red, first) and the computer at the far end play random
  // legal moves; the person plays until stop() holds on its turn (true), or
  // the match ends (false).
  bool playUntil(RawPeer& peer, std::mt19937& random, const std::function<bool()>& stop) {
    for (int n = 0; n < 400; ++n) {
      if (!loop_.runUntil(
              [&] {
                return s().Mode == Mode::Board || s().DlgState == Dlg::GameSet;
              },
              5000)) {
        return false;
      }
      if (s().DlgState == Dlg::GameSet) return false;
      if (s().Turn == OwnPlayer(s().Selected)) {
        if (stop()) return true;
        personMoves(random);
      } else {
        computerMoves(peer, random);
      }
    }
    return false;
  }
  void personMoves(std::mt19937& random) {
    const CellPos c = RandomMove(s(), random);
    const int x = BoardPixels::CentreX(c.x);
    const int y = BoardPixels::CentreY(c.y);
    const std::size_t before = s().GameRecord.size();
    form_->Form_MouseMove(0, 0, x, y);
    form_->Form_MouseDown(MouseButton::Left, 0, x, y);
    loop_.runUntil([&] { return s().GameRecord.size() > before; }, 5000);
  }
  void computerMoves(RawPeer& peer, std::mt19937& random) {
    const std::size_t before = s().GameRecord.size();
    peer.send("ST:" + Cells::Text(RandomMove(s(), random)) + "\r");
    loop_.runUntil([&] { return s().GameRecord.size() > before; }, 5000);
  }
  // Take Back, then the new opponent connects: true once the match runs
  // again from cut, with the board, counts and turn that cut leaves.
  bool takeBackTo(const std::string& cut, RawPeer& next) {
    const int starts = opponent().starts();
    EXPECT_TRUE(desk_.mnTbk().enabled());
    form_->Menu_Click(MenuCommand::Mn_tbk, 0);
    if (!loop_.runUntil([&] { return opponent().starts() == starts + 1; }, 5000)) return false;
    EXPECT_EQ(opponent().argument("--resume"), cut);
    EXPECT_EQ(opponent().argument("--level"), "3");
    EXPECT_EQ(s().GameRecord, cut);
    const bool blue = s().Selected == Role::Client;
    if (blue) {
      if (!servePeer(next, "Club")) return false;
    } else {
      if (!connectPeer(next, "Club")) return false;
      EXPECT_EQ(starterSent(next), cut[0] - '0');
    }
    MatchState expected;
    expected.Selected = s().Selected;
    TakeBack::SetUp(expected, cut);
    EXPECT_EQ(s().Board, expected.Board);
    EXPECT_EQ(s().Discs, expected.Discs);
    EXPECT_EQ(s().GameRecord, cut);
    EXPECT_EQ(s().Turn, blue ? 1 : 0);
    EXPECT_EQ(desk_.lblState(2).caption(), std::to_string(expected.Discs[0]));
    EXPECT_EQ(desk_.lblState(5).caption(), std::to_string(expected.Discs[1]));
    EXPECT_TRUE(desk_.timer().enabled());
    // The picture is the position's.
    for (const CellPos c : Cells::All) {
      const int x = BoardPixels::CentreX(c.x);
      const int y = BoardPixels::CentreY(c.y) + 2;
      const Color pixel = desk_.picBack().pixel(x, y);
      const std::int16_t code = expected.Board[c.x][c.y];
      if (code == Cell::Red || code == Cell::Blue) {
        EXPECT_EQ(pixel, code == Cell::Red ? red_ : blue_) << Cells::Text(c);
      }
    }
    return true;
  }
  // The colours of a resting red and blue disc's middle, from the start.
  void learnDiscColours() {
    red_ = desk_.picBack().pixel(BoardPixels::CentreX(5), BoardPixels::CentreY(11) + 2);
    blue_ = desk_.picBack().pixel(BoardPixels::CentreX(6), BoardPixels::CentreY(10) + 2);
    ASSERT_NE(red_, blue_);
  }
  Color red_ = 0;
  Color blue_ = 0;
};

TEST_F(TakeBackFlow, TakesBackThePersonsMoveWithTheReplyRepeatedlyToTheStart) {
  start();
  form_->Menu_Click(MenuCommand::Mn_sta, 1);
  RawPeer peer(network_);
  ASSERT_TRUE(playToBoard(peer));
  learnDiscColours();
  // At the start there is nothing to take back.
  EXPECT_FALSE(desk_.mnTbk().enabled());
  form_->Menu_Click(MenuCommand::Mn_tbk, 0);
  loop_.runFor(200);
  EXPECT_EQ(opponent().starts(), 1);

  std::mt19937 random(5);
  ASSERT_TRUE(playUntil(peer, random, [&] { return s().GameRecord.size() >= 1 + 2 * 6; }));
  std::vector<std::unique_ptr<RawPeer>> peers;
  for (int back = 0; back < 3; ++back) {
    const std::string cut = TakeBack::Cut(s().GameRecord, 0);
    ASSERT_FALSE(cut.empty());
    peers.push_back(std::make_unique<RawPeer>(network_));
    ASSERT_TRUE(takeBackTo(cut, *peers.back())) << back;
  }
  EXPECT_EQ(s().GameRecord, "0");
  EXPECT_FALSE(desk_.mnTbk().enabled());
  // The match goes on with the last opponent; a kept match holds the moves
  // that stand.
  RawPeer& last = *peers.back();
  ASSERT_TRUE(playUntil(last, random, [&] { return s().GameRecord.size() >= 5; }));
  const std::string record = s().GameRecord;
  resignToRematch(true);
  EXPECT_EQ(s().SavedRecord, record);
}

TEST_F(TakeBackFlow, WhileTheComputerThinksItsReplyIsCancelled) {
  start();
  form_->Menu_Click(MenuCommand::Mn_sta, 1);
  RawPeer peer(network_);
  ASSERT_TRUE(playToBoard(peer));
  learnDiscColours();
  std::mt19937 random(9);
  ASSERT_TRUE(playUntil(peer, random, [&] { return s().GameRecord.size() >= 5; }));
  const std::string before = s().GameRecord;
  personMoves(random);
  ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Board && s().Turn == 1; }, 5000));
  RawPeer next(network_);
  ASSERT_TRUE(takeBackTo(before, next));
  // The old opponent's reply comes too late: its connection is gone.
  const std::vector<CellPos> legal = LegalMoves(s());
  EXPECT_FALSE(opponent().running() && opponent().starts() == 1);
  if (peer.socket().state() == SocketState::Connected) {
    peer.send("ST:" + Cells::Text(legal[0]) + "\r");
  }
  loop_.runFor(1000);
  EXPECT_EQ(s().GameRecord, before);
  EXPECT_EQ(s().Turn, 0);
}

TEST_F(TakeBackFlow, AfterAPassTheCutSkipsItAndAfterTheEndTheMatchGoesOnUncounted) {
  start();
  form_->Menu_Click(MenuCommand::Mn_sta, 1);
  RawPeer peer(network_);
  ASSERT_TRUE(playToBoard(peer));
  learnDiscColours();
  // A seed whose random match has a pass.
  std::mt19937 random(3);
  // To the end, taking back once right after the first pass.
  bool passed = false;
  std::vector<std::unique_ptr<RawPeer>> peers;
  RawPeer* current = &peer;
  while (playUntil(*current, random, [&] {
    return !passed && s().GameRecord.find("@@") != std::string::npos;
  })) {
    passed = true;
    const std::string cut = TakeBack::Cut(s().GameRecord, 0);
    EXPECT_NE(s().GameRecord.substr(cut.size(), 2), "@@");
    peers.push_back(std::make_unique<RawPeer>(network_));
    current = peers.back().get();
    ASSERT_TRUE(takeBackTo(cut, *current));
  }
  ASSERT_TRUE(passed);
  ASSERT_TRUE(loop_.runUntil([&] { return onPanel(Dlg::GameSet); }, 5000));
  const std::string result = Rules::ResultText(s());
  const char* key = result == "You Win" ? "Won3" : result == "Draw" ? "Drawn3" : "Lost3";
  EXPECT_EQ(desk_.settings().read("Morvane", "Computer", key, ""), "1");
  EXPECT_TRUE(desk_.mnTbk().enabled());
  const std::string final = s().GameRecord;
  peers.push_back(std::make_unique<RawPeer>(network_));
  ASSERT_TRUE(takeBackTo(TakeBack::Cut(final, 0), *peers.back()));
  EXPECT_EQ(desk_.settings().read("Morvane", "Computer", key, ""), "0");
  EXPECT_EQ(s().DlgState, Dlg::Playing);
  EXPECT_TRUE(desk_.mnRsg().enabled());
  EXPECT_TRUE(desk_.mnDcn().enabled());
  EXPECT_TRUE(desk_.txtSpeak().enabled());
}

TEST_F(ComputerMatchTest, TheColourAndTheStarterDecideThePersonsSideAndWhoMovesFirst) {
  struct Case {
    int colour;  // the item: 0 red, 1 blue
    int starter;
    int coin;  // the coin of a random draw, the window's or the program's
    int first;
  };
  const Case cases[] = {{0, 0, 1, 1}, {0, 0, 0, 0}, {0, 1, 1, 0}, {0, 2, 0, 1},
                        {1, 0, 1, 1}, {1, 0, 0, 0}, {1, 1, 0, 1}, {1, 2, 1, 0}};
  for (const Case& c : cases) {
    const std::string what = "colour " + std::to_string(c.colour) + " starter " +
                             std::to_string(c.starter) + " coin " + std::to_string(c.coin);
    form_.reset();
    start();
    form_->Menu_Click(MenuCommand::Mn_col, c.colour);
    form_->Menu_Click(MenuCommand::Mn_sta, c.starter);
    EXPECT_EQ(desk_.settings().read("Morvane", "Computer", "Colour", ""),
              c.colour == 0 ? "Red" : "Blue");
    for (int i = 0; i < 2; ++i) EXPECT_EQ(desk_.mnCol(i).checked(), i == c.colour) << what;
    desk_.random().pushCoin(c.coin);
    RawPeer peer(network_);
    ASSERT_TRUE(playToBoard(peer, "Club", c.coin)) << what;
    // Red is the serving side's colour: blue plays the client's part.
    EXPECT_EQ(s().Selected, c.colour == 0 ? Role::Server : Role::Client) << what;
    EXPECT_EQ(s().Captions[s().Selected], "Computer") << what;
    const auto& arguments = opponent().arguments();
    EXPECT_EQ(std::find(arguments.begin(), arguments.end(), "--listen") != arguments.end(),
              c.colour == 1)
        << what;
    EXPECT_EQ(desk_.lblState(StateLabel::Name(c.colour)).caption(), "Ann") << what;
    EXPECT_EQ(desk_.lblState(StateLabel::Name(1 - c.colour)).caption(), "Club") << what;
    EXPECT_EQ(s().Turn, c.first) << what;
    EXPECT_EQ(s().GameRecord, std::to_string(c.first)) << what;
    if (c.colour == 0) {
      EXPECT_EQ(starterSent(peer), c.first) << what;
    }
    desk_.shell().pushAnswer(true);
    form_->Form_QueryUnload();
  }
  // A later run reads the colour back; the captions are the program's.
  form_.reset();
  start();
  EXPECT_TRUE(desk_.mnCol(1).checked());
  EXPECT_FALSE(desk_.mnCol(0).checked());
  EXPECT_EQ(desk_.mnCol(0).caption(), "赤で打つ(&D)");
  EXPECT_EQ(desk_.mnCol(1).caption(), "青で打つ(&B)");
}

TEST_F(TakeBackFlow, AWholeMatchAsBlueIsPlayedToItsEndAndCounted) {
  start();
  form_->Menu_Click(MenuCommand::Mn_col, 1);
  RawPeer peer(network_);
  ASSERT_TRUE(playToBoard(peer, "Club", 0));
  ASSERT_EQ(s().Turn, 0);
  std::mt19937 random(11);
  EXPECT_FALSE(playUntil(peer, random, [] { return false; }));
  ASSERT_TRUE(loop_.runUntil([&] { return onPanel(Dlg::GameSet); }, 5000));
  // Every move of the person went to the computer, in the record's order.
  std::string own;
  const std::string& record = s().GameRecord;
  for (std::size_t i = 1; i + 1 < record.size(); i += 2) {
    const int mover = static_cast<int>((i - 1) / 2 + static_cast<std::size_t>(record[0] - '0')) % 2;
    if (mover == 1 && record.substr(i, 2) != "@@") own += "ST:" + record.substr(i, 2) + "\r";
  }
  std::string sent;
  for (std::size_t at = peer.received.find("ST:"); at != std::string::npos;
       at = peer.received.find("ST:", at + 1)) {
    if (peer.received.substr(at + 3, 2) != "@@") sent += peer.received.substr(at, 6);
  }
  EXPECT_EQ(sent, own);
  const std::string result = Rules::ResultText(s());
  const char* key = result == "You Win" ? "Won3" : result == "Draw" ? "Drawn3" : "Lost3";
  EXPECT_EQ(desk_.settings().read("Morvane", "Computer", key, ""), "1");
}

TEST_F(TakeBackFlow, AsBlueTakeBackRestartsTheServingProgramFromTheRecord) {
  start();
  form_->Menu_Click(MenuCommand::Mn_col, 1);
  form_->Menu_Click(MenuCommand::Mn_sta, 2);
  RawPeer peer(network_);
  ASSERT_TRUE(playToBoard(peer));
  learnDiscColours();
  ASSERT_EQ(s().GameRecord, "0");
  std::mt19937 random(7);
  ASSERT_TRUE(playUntil(peer, random, [&] { return s().GameRecord.size() >= 1 + 2 * 6; }));
  std::vector<std::unique_ptr<RawPeer>> peers;
  for (int back = 0; back < 2; ++back) {
    const std::string cut = TakeBack::Cut(s().GameRecord, 1);
    ASSERT_FALSE(cut.empty());
    peers.push_back(std::make_unique<RawPeer>(network_));
    ASSERT_TRUE(takeBackTo(cut, *peers.back())) << back;
    EXPECT_EQ(opponent().argument("--starter"), "computer");
  }
  // The match goes on with the last program.
  RawPeer& last = *peers.back();
  const std::size_t before = s().GameRecord.size();
  ASSERT_TRUE(playUntil(last, random, [&] { return s().GameRecord.size() >= before + 4; }));
  const std::string record = s().GameRecord;
  resignToRematch(true);
  EXPECT_EQ(s().SavedRecord, record);
}

TEST_F(ComputerMatchTest, TheLevelsAreNamedAndTheirStoredResultsShown) {
  desk_.settings().write("Morvane", "Computer", "Won1", "4");
  desk_.settings().write("Morvane", "Computer", "Drawn1", "1");
  desk_.settings().write("Morvane", "Computer", "Lost1", "x2");
  start();
  EXPECT_EQ(desk_.mnLvl(0).caption(), "Level 1  Beginner (入門)   4勝 1分 0敗(&1)");
  EXPECT_EQ(desk_.mnLvl(4).caption(), "Level 5  Master (名人)(&5)");
}

TEST_F(ComputerMatchTest, EscBeforeTheBoardCallsTheMatchOff) {
  start();
  form_->Menu_Click(MenuCommand::Mn_cpl, 0);
  ASSERT_TRUE(loop_.runUntil([&] { return opponent().starts() == 1; }, 5000));
  form_->Form_KeyDown(KeyCode::Enter, 0);
  EXPECT_TRUE(opponent().running());
  form_->Form_KeyDown(KeyCode::Escape, 0);
  ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Menu; }, 5000));
  EXPECT_FALSE(opponent().running());
  EXPECT_EQ(socket_->state(), SocketState::Closed);
}

TEST_F(ComputerMatchTest, NoOtherProgramCanTakeTheSeatAndTheStartedOneStillPlays) {
  start();
  form_->Menu_Click(MenuCommand::Mn_cpl, 0);
  ASSERT_TRUE(loop_.runUntil([&] { return opponent().starts() == 1; }, 5000));
  // Outsiders find nothing to connect to, on the match's port or any other.
  RawPeer first(network_);
  RawPeer second(network_);
  first.connect("127.0.0.1", MatchPort);
  second.connect(socket_->localIP(), 49152);
  ASSERT_TRUE(loop_.runUntil([&] { return first.failed && second.failed; }, 5000));
  // The window took up its own end of the pair at once.
  EXPECT_EQ(socket_->state(), SocketState::Connected);
  // The end handed to the program is taken once.
  const int end = opponent().passed();
  auto taken = network_.privateSocket(end);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(network_.privateSocket(end), nullptr);
  RawPeer peer(network_);
  peer.take(std::move(taken));
  ASSERT_TRUE(loop_.runUntil([&] { return peer.received == "ID:Ann\r"; }, 5000));
  peer.send("ID:Club\rIP:127.0.0.1\r");
  ASSERT_TRUE(loop_.runUntil(
      [&] { return s().Mode == Mode::Board && s().DlgState == Dlg::Playing; }, 5000));
  EXPECT_EQ(s().PeerName, "Club");
}

TEST_F(ComputerMatchTest, DisconnectEndsTheOpponentAndTheNetworkRolesServeOnTheirPortAgain) {
  start();
  RawPeer peer(network_);
  ASSERT_TRUE(playToBoard(peer));

  desk_.shell().pushAnswer(true);
  form_->Menu_Click(MenuCommand::Mn_dcn, 0);
  ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Menu; }, 5000));
  EXPECT_FALSE(opponent().running());
  EXPECT_TRUE(desk_.mnCpl().enabled());
  EXPECT_FALSE(desk_.mnCpl().checked());
  ASSERT_TRUE(loop_.runUntil([&] { return peer.closed; }, 5000));
  EXPECT_NE(peer.received.find("DC\r"), std::string::npos);

  form_->Menu_Click(MenuCommand::Mn_gam, Role::Server);
  ASSERT_TRUE(loop_.runUntil([&] { return onPanel(Dlg::ServerListening); }, 5000));
  EXPECT_EQ(socket_->serverPort(), MatchPort);
  EXPECT_EQ(opponent().starts(), 1);
}

TEST_F(ComputerMatchTest, AnOpponentThatCannotBeStartedIsToldAndTheMenuComesBack) {
  start();
  opponent().setFailStart(true);
  form_->Menu_Click(MenuCommand::Mn_cpl, 0);
  ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Menu; }, 5000));
  ASSERT_EQ(desk_.shell().errors().size(), 1u);
  EXPECT_NE(desk_.shell().errors()[0].text.find("morvane-opponent"), std::string::npos);
  EXPECT_EQ(socket_->state(), SocketState::Closed);
  EXPECT_TRUE(desk_.mnGam(1).visible());
  EXPECT_TRUE(desk_.mnCpl().enabled());
}

TEST_F(ComputerMatchTest, AMissingProgramIsToldFromTheMenuBeforeAnythingListens) {
  start("Ann", false);
  form_->Menu_Click(MenuCommand::Mn_cpl, 0);
  loop_.runFor(500);
  ASSERT_EQ(desk_.shell().errors().size(), 1u);
  EXPECT_NE(desk_.shell().errors()[0].text.find("/morvane-opponent"), std::string::npos);
  EXPECT_EQ(opponent().starts(), 0);
  EXPECT_EQ(socket_->state(), SocketState::Closed);
  EXPECT_EQ(s().Mode, Mode::Menu);
  EXPECT_TRUE(desk_.mnGam(1).visible());
  EXPECT_TRUE(desk_.mnCpl().enabled());
}

TEST_F(ComputerMatchTest, AnOpponentThatEndsBeforeConnectingIsToldAndTheMenuComesBack) {
  start();
  form_->Menu_Click(MenuCommand::Mn_cpl, 0);
  ASSERT_TRUE(loop_.runUntil([&] { return opponent().starts() == 1; }, 5000));
  opponent().finish();
  ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Menu; }, 5000));
  EXPECT_EQ(desk_.shell().errors().size(), 1u);
  EXPECT_EQ(socket_->state(), SocketState::Closed);
}

TEST_F(ComputerMatchTest, AStoredLevelOtherThanOneToFiveReadsAsThree) {
  const std::pair<const char*, int> cases[] = {{"1", 1}, {"5", 5},  {"", 3},  {"0", 3},
                                               {"6", 3}, {"33", 3}, {"x", 3}, {"2 ", 3}};
  for (const auto& [stored, level] : cases) {
    desk_.settings().write("Morvane", "Computer", "Level", stored);
    form_.reset();
    start();
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(desk_.mnLvl(i).checked(), i + 1 == level) << "stored \"" << stored << "\"";
    }
  }
}

}  // namespace
}  // namespace morvane
