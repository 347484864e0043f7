/*
 * Runs the match flow against NetHarness, with no window and no network. A test puts the state
 * into shape, calls an entry point of the flow and compares the log, in order, with the steps the
 * flow should have taken. TakeLog empties the log, so each comparison covers only what happened
 * since the previous one. A send finishes only when the test calls SendComplete, which leaves room
 * to look at the state in between. Tests with a table of cases build a new harness for each case,
 * so that nothing carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetHarness.h"
#include "platform/Socket.h"

namespace morvane::test {
namespace {

using Log = std::vector<std::string>;

class MatchFlowTest : public ::testing::Test {
 protected:
  // The socket counts sends made while it isn't connected instead of throwing, so a wrong send
  // passes quietly through the test body and fails here. The counter read is the one of the
  // fixture's h.
  void TearDown() override { EXPECT_EQ(h.socket.sendsToGone, 0) << "sent to a closed socket"; }

  // Choosing a role disables the role items and hides the others, and the harness's ShowMenu
  // undoes both. A flow that gave up without going back to the menu would leave the player no role
  // to choose.
  void ExpectRolesRestored() {
    for (MemoryMenuItem& item : h.controls.mnGam) {
      EXPECT_TRUE(item.enabled());
      EXPECT_TRUE(item.visible());
    }
  }
  // The server after ConnectionRequest and the client's name and address.
  void ServerAsking() {
    // The state is set by hand instead of through Mn_gam_Click, so the socket never listens here
    // and no role item changes.
    h.s.Selected = Role::Server;
    h.s.Mode = Mode::Dialog;
    h.s.DlgState = Dlg::ServerListening;
    h.flow.ConnectionRequest(7);
    // Name and address arrive as one text, each ended by \r. The question of panel 3 needs both of
    // them. The log is then dropped, so that a test sees only what its answer causes.
    h.Arrive("ID:Bob\rIP:10.0.0.2\r");
    h.TakeLog();
  }
  // Puts a connected client into a dialog after a match. Turn no longer says only who is to move:
  // -1, 2 and 3 are used as well, and the table in AnswersAfterTheMatch shows what each leads to.
  void AfterMatch(int state, int turn) {
    h.s.Selected = Role::Client;
    h.socket.setState(SocketState::Connected);
    h.s.Mode = Mode::Dialog;
    h.s.DlgState = static_cast<std::int16_t>(state);
    h.s.Turn = static_cast<std::int16_t>(turn);
  }

  // The test framework builds a new fixture for each test, so h starts fresh every time.
  NetHarness h;
};

TEST_F(MatchFlowTest, ChoosingARole) {
  struct Case {
    int role;
    int state;
    Log log;
  };
  // Review is absent because it opens no panel; it has its own test. The "listen" entry follows
  // "panel 2" because the harness's ShowDialog runs the listening steps for that panel.
  const std::vector<Case> cases = {
      {Role::Entry, Dlg::Entry, {"panel 1"}},
      {Role::Server, Dlg::ServerListening, {"panel 2", "listen"}},
      {Role::Client, Dlg::ClientAddress, {"panel 5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    NetHarness n;
    n.flow.Mn_gam_Click(c.role);
    EXPECT_EQ(n.s.DlgState, c.state);
    EXPECT_EQ(n.TakeLog(), c.log);
    // Only the chosen item stays visible and checked, and all four are disabled, so the role can't
    // be changed until the menu is back.
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(n.controls.mnGam[static_cast<std::size_t>(i)].visible(), i == c.role);
      EXPECT_EQ(n.controls.mnGam[static_cast<std::size_t>(i)].checked(), i == c.role);
      EXPECT_FALSE(n.controls.mnGam[static_cast<std::size_t>(i)].enabled());
    }
    if (c.role != Role::Entry) {
      // Each side has its labels in steps of three, the name first and the time after it: role 1
      // gives indexes 0 and 1, role 2 gives 3 and 4.
      EXPECT_EQ(n.controls.lblState[static_cast<std::size_t>(3 * c.role - 3)].caption(), "Me");
      EXPECT_EQ(n.controls.lblState[static_cast<std::size_t>(3 * c.role - 2)].caption(), " 0:00:00");
      EXPECT_EQ(n.s.MyAddress, "192.168.1.10");
    }
  }
  // h hasn't been used until here, since the loop works on its own harnesses. The port is
  // therefore still 0 and must come from the click that follows.
  EXPECT_EQ(h.socket.localPort, 0);
  h.flow.Mn_gam_Click(Role::Server);
  EXPECT_EQ(h.socket.localPort, MatchPort);
}

TEST_F(MatchFlowTest, ReviewStartsTheBoardWithoutAPanel) {
  h.s.SavedRecord = "0";
  h.flow.Mn_gam_Click(Role::Review);
  // The captions are loaded before the board starts, and there is no panel entry because
  // ShowDialog isn't called.
  EXPECT_EQ(h.TakeLog(), (Log{"review captions", "board 0"}));
  EXPECT_TRUE(h.controls.mnAtf.visible());
  EXPECT_TRUE(h.controls.mnRst.visible());
  EXPECT_TRUE(h.controls.mnExr.visible());
  EXPECT_EQ(h.s.DlgState, Dlg::Playing);
}

TEST_F(MatchFlowTest, NoAddressUntilRetryFindsOne) {
  h.socket.ip = "";
  h.flow.Mn_gam_Click(Role::Client);
  EXPECT_EQ(h.s.DlgState, Dlg::NoAddress);
  h.flow.AnswerDialog(true);
  EXPECT_EQ(h.s.DlgState, Dlg::NoAddress);
  h.socket.ip = "10.9.9.9";
  h.flow.AnswerDialog(true);
  EXPECT_EQ(h.s.DlgState, Dlg::ClientAddress);
  EXPECT_EQ(h.s.MyAddress, "10.9.9.9");
  EXPECT_EQ(h.TakeLog(), (Log{"panel 18", "panel 18", "panel 5"}));
  // The state is set back by hand to try the other answer: No gives up and returns to the menu.
  h.s.DlgState = Dlg::NoAddress;
  h.flow.AnswerDialog(false);
  EXPECT_EQ(h.TakeLog(), (Log{"menu"}));
}

TEST_F(MatchFlowTest, EntryTakesAtMostEightCharacters) {
  struct Case {
    bool answer;
    std::string typed;
    std::string name;
    std::string caption;
  };
  // The limit counts characters, not bytes. Each kana takes three bytes in UTF-8, so the nine
  // typed make 27 bytes and the eight kept make 24; a cut at eight bytes would end inside the
  // third kana. The last case cancels, so the harness's name "Me" and the old caption stay and
  // nothing is saved.
  const std::vector<Case> cases = {
      {true, "Alexandria", "Alexandr", "Morvane - Alexandr"},
      {true, "", "", "Morvane (No Entry)"},
      {true, "あいうえおかきくけ", "あいうえおかきく", "Morvane - あいうえおかきく"},
      {false, "Other", "Me", "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    NetHarness n;
    n.shell.setCaption("old");
    n.flow.Mn_gam_Click(Role::Entry);
    // The harness's ShowDialog draws nothing, so the input box is shown by hand. The flow has to
    // hide it for either answer.
    n.controls.txtInput.setVisible(true);
    n.controls.txtInput.setText(c.typed);
    n.TakeLog();
    n.flow.AnswerDialog(c.answer);
    EXPECT_FALSE(n.controls.txtInput.visible());
    EXPECT_EQ(n.s.MyName, c.name);
    EXPECT_EQ(n.shell.caption(), c.caption);
    EXPECT_EQ(n.TakeLog(), c.answer ? (Log{"save name", "menu"}) : (Log{"menu"}));
  }
}

TEST_F(MatchFlowTest, APortInUseIsToldAndTheMenuComesBack) {
  // listen() throws before it writes to the log, which is why "panel 2" is followed by "menu" with
  // no "listen" between them.
  h.socket.failListen = true;
  h.flow.Mn_gam_Click(Role::Server);
  ASSERT_EQ(h.shell.errors().size(), 1u);
  EXPECT_NE(h.shell.errors()[0].text.find(std::to_string(MatchPort)), std::string::npos);
  EXPECT_EQ(h.shell.errors()[0].title, "Morvane");
  EXPECT_EQ(h.s.DlgState, Dlg::None);
  EXPECT_EQ(h.TakeLog(), (Log{"panel 2", "menu"}));
  ExpectRolesRestored();
}

TEST_F(MatchFlowTest, APortInUseAfterARefusalIsToldToo) {
  ServerAsking();
  h.flow.AnswerDialog(false);
  EXPECT_EQ(h.socket.sent.back(), "BG:2\r");
  // Only the refusal is in the log so far. The close waits for SendComplete, because closing at
  // once could cut off the text still being sent. After that the server listens again, and this is
  // the step that fails here.
  EXPECT_EQ(h.TakeLog(), (Log{"send BG:2\r"}));
  h.socket.failListen = true;
  h.flow.SendComplete();
  EXPECT_EQ(h.shell.errors().size(), 1u);
  EXPECT_EQ(h.TakeLog(), (Log{"close", "panel 2", "menu"}));
  ExpectRolesRestored();
}

TEST_F(MatchFlowTest, TheServerAcceptsAndSendsItsName) {
  h.s.DlgState = Dlg::ServerListening;
  // Text left over from an earlier peer must be gone before the new one sends, or it would be read
  // as the start of the new peer's first message.
  h.s.RecvBuffer = "stale";
  h.flow.ConnectionRequest(7);
  EXPECT_EQ(h.s.DlgState, Dlg::ServerAsk);
  EXPECT_EQ(h.TakeLog(), (Log{"accept 7", "send ID:Me\r"}));
  EXPECT_TRUE(h.s.RecvBuffer.empty());
}

// With only the name received the state is already ServerAsk, but the player still sees panel 2,
// whose one answer is to cancel. Yes must therefore not accept a client nobody was asked about:
// both answers close, and the ID message stays the only one sent.
TEST_F(MatchFlowTest, AnAnswerBeforePanel3IsPanel2sCancel) {
  for (bool answer : {true, false}) {
    NetHarness n;
    n.s.Selected = Role::Server;
    n.s.DlgState = Dlg::ServerListening;
    n.flow.ConnectionRequest(1);
    n.Arrive("ID:Bob\r");
    n.TakeLog();
    n.flow.AnswerDialog(answer);
    EXPECT_EQ(n.TakeLog(), (Log{"close", "menu"}));
    EXPECT_EQ(n.s.DlgState, Dlg::None);
    EXPECT_EQ(n.socket.sent.size(), 1u);
  }
}

TEST_F(MatchFlowTest, YesAtPanel3StartsTheMatch) {
  ServerAsking();
  // The queued coin decides who begins. Its 1 goes to the client as BG:1 and is also the Turn the
  // board starts with, so both sides agree.
  h.random.pushCoin(1);
  h.flow.AnswerDialog(true);
  EXPECT_EQ(h.TakeLog(), (Log{"send BG:1\r", "board 1"}));
  EXPECT_EQ(h.controls.lblState[3].caption(), "Bob");
  EXPECT_EQ(h.s.DlgState, Dlg::Playing);
}

TEST_F(MatchFlowTest, TheClientWithdrewBeforeTheAnswer) {
  ServerAsking();
  // Closing means that the peer has hung up. Nothing may be sent then, so Yes leads to panel 4 in
  // place of a match, and the answer there returns to listening with the old peer's name cleared.
  h.socket.setState(SocketState::Closing);
  h.flow.AnswerDialog(true);
  EXPECT_EQ(h.TakeLog(), (Log{"close", "panel 4"}));
  h.flow.AnswerDialog(true);
  EXPECT_EQ(h.TakeLog(), (Log{"panel 2", "listen"}));
  EXPECT_TRUE(h.s.PeerName.empty());

  // After No there is nothing to tell the player, so panel 4 is skipped and the server listens
  // again at once.
  ServerAsking();
  h.socket.setState(SocketState::Closing);
  h.flow.AnswerDialog(false);
  EXPECT_EQ(h.TakeLog(), (Log{"close", "panel 2", "listen"}));
}

TEST_F(MatchFlowTest, AFailedSendAtPanel3IsToldAndTheMenuComesBack) {
  ServerAsking();
  // Set only after ServerAsking, because accepting the connection already sends the ID message,
  // and that send has to succeed.
  h.socket.failSend = true;
  h.flow.AnswerDialog(true);
  ASSERT_EQ(h.shell.errors().size(), 1u);
  EXPECT_EQ(h.s.DlgState, Dlg::None);
  EXPECT_EQ(h.socket.state(), SocketState::Closed);
  ExpectRolesRestored();
}

TEST_F(MatchFlowTest, TheClientConnectsAndRetries) {
  h.flow.Mn_gam_Click(Role::Client);
  h.controls.txtInput.setText("10.0.0.1");
  h.s.PeerName = "old";
  h.TakeLog();
  h.flow.AnswerDialog(true);
  EXPECT_EQ(h.TakeLog(), (Log{"connect", "panel 6"}));
  EXPECT_EQ(h.socket.remoteHost, "10.0.0.1");
  EXPECT_EQ(h.socket.remotePort, MatchPort);
  EXPECT_TRUE(h.s.PeerName.empty());

  // A connect that fails at once, then a retry that fails later.
  h.flow.AnswerDialog(false);
  // No at panel 6 gives up the attempt under way, so the connecting socket is closed before the
  // address panel returns.
  EXPECT_EQ(h.TakeLog(), (Log{"close", "panel 5"}));
  h.socket.failConnect = true;
  h.flow.AnswerDialog(true);
  // The throw comes before the socket logs or changes state, so there is neither a "connect" nor a
  // "close" entry.
  EXPECT_EQ(h.TakeLog(), (Log{"panel 7"}));
  h.socket.failConnect = false;
  h.flow.AnswerDialog(true);
  EXPECT_EQ(h.TakeLog(), (Log{"connect", "panel 6"}));
  h.socket.setState(SocketState::Error);
  h.flow.ConnectFailed();
  // A late failure leaves the socket in Error, not Closed, so it still has to be closed or the
  // next attempt would start on a used socket. Panel 7 tells the player, and no error box is
  // shown.
  EXPECT_EQ(h.TakeLog(), (Log{"panel 7", "close"}));
  h.flow.AnswerDialog(false);
  EXPECT_EQ(h.TakeLog(), (Log{"panel 5"}));
  EXPECT_TRUE(h.shell.errors().empty());
}

TEST_F(MatchFlowTest, OwnMove) {
  h.StartMatch(Role::Server, 0);
  const std::string cell = h.LegalCell();
  // A cell's text is two letters counted from A, and 'A' is 65, so taking off 64 turns "CD" into x
  // 3 and y 4.
  h.s.HoverX = static_cast<std::int16_t>(cell[0] - 64);
  h.s.HoverY = static_cast<std::int16_t>(cell[1] - 64);
  h.shell.setPointer(Pointer::Crosshair);
  h.flow.PlayOwnMove();
  // The move is sent before it is applied. If the send fails, the own board is still as the peer
  // knows it, which the next test checks.
  EXPECT_EQ(h.TakeLog(), (Log{"send ST:" + cell + "\r", "apply " + cell + " 0"}));
  EXPECT_EQ(h.s.Turn, 1);
  EXPECT_EQ(h.s.HoverX, -1);
  EXPECT_EQ(h.shell.pointer(), Pointer::Arrow);
}

TEST_F(MatchFlowTest, OwnMoveAfterThePeerHasGone) {
  for (bool closing : {true, false}) {
    NetHarness n;
    n.StartMatch(Role::Server, 0);
    const std::string cell = n.LegalCell();
    const auto board = n.s.Board;
    n.s.HoverX = static_cast<std::int16_t>(cell[0] - 64);
    n.s.HoverY = static_cast<std::int16_t>(cell[1] - 64);
    if (closing) {
      n.socket.setState(SocketState::Closing);
    } else {
      n.socket.failSend = true;
    }
    n.flow.PlayOwnMove();
    // With the peer closing, the flow doesn't try to send. With a failing send the socket still
    // counts as connected, so it's closed first. The "blank 0" comes from the peer-gone steps that
    // ShowDialog runs for panel 10.
    EXPECT_EQ(n.TakeLog(),
              closing ? (Log{"panel 10", "blank 0"}) : (Log{"close", "panel 10", "blank 0"}));
    EXPECT_EQ(n.shell.beepCount(), 0);
    EXPECT_EQ(n.s.Board, board);
    EXPECT_EQ(n.s.Turn, 0);
    EXPECT_TRUE(n.socket.sent.empty());
  }
}

TEST_F(MatchFlowTest, DisconnectAnsweredNoChangesNothing) {
  h.StartMatch(Role::Client, 0);
  // No answer is queued, and the test relies on the question then counting as No.
  h.flow.Mn_dcn_Click();
  ASSERT_EQ(h.shell.questions().size(), 1u);
  EXPECT_EQ(h.shell.questions()[0].text, "切断しますか？");
  EXPECT_EQ(h.shell.questions()[0].title, "Morvane [切断]");
  EXPECT_TRUE(h.TakeLog().empty());
  EXPECT_EQ(h.s.DlgState, Dlg::Playing);
}

TEST_F(MatchFlowTest, Disconnect) {
  struct Case {
    const char* name;
    bool chat;
    bool closing;
    Log log;
  };
  // A connected peer is told with DC, and the match ends once that is sent. With the peer gone
  // there is nothing to wait for, so the same steps run within the click. Chat text adds panel 12,
  // the question whether to save it, before the menu.
  const std::vector<Case> cases = {
      {"no chat", false, false, {"send DC\r", "blank 0", "close", "menu"}},
      {"chat", true, false, {"send DC\r", "blank 0", "close", "panel 12"}},
      {"peer already gone", false, true, {"blank 0", "close", "menu"}},
      {"peer already gone, chat", true, true, {"blank 0", "close", "panel 12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetHarness n;
    n.StartMatch(Role::Client, 0);
    n.controls.timer1.setEnabled(true);
    n.controls.lblChatText[2].setCaption("[x]:y");
    if (c.chat) n.s.ChatText = "line";
    if (c.closing) n.socket.setState(SocketState::Closing);
    n.shell.pushAnswer(true);
    n.flow.Mn_dcn_Click();
    if (!c.closing) {
      // Until the send completes the board is still shown, and DisconnectSent marks that the
      // closing steps are due.
      EXPECT_EQ(n.s.DlgState, Dlg::DisconnectSent);
      EXPECT_EQ(n.s.Mode, Mode::Board);
      n.flow.SendComplete();
    }
    EXPECT_EQ(n.TakeLog(), c.log);
    EXPECT_FALSE(n.controls.timer1.enabled());
    EXPECT_FALSE(n.controls.txtSpeak.enabled());
    EXPECT_EQ(n.controls.txtSpeak.text(), "(Disable)");
    EXPECT_FALSE(n.controls.mnDcn.enabled());
    EXPECT_EQ(n.controls.lblChatText[2].caption(), "");
    EXPECT_EQ(n.s.Discs[0], -1);
    // Turn 3 marks the match as over while panel 12 is open, so that its answer leads to the menu
    // and not to a rematch.
    EXPECT_EQ(n.s.Turn, c.chat ? 3 : 0);
  }
}

TEST_F(MatchFlowTest, ThePeersLeaveWhileTheOwnDisconnectIsSent) {
  h.StartMatch(Role::Server, 1);
  h.shell.pushAnswer(true);
  h.flow.Mn_dcn_Click();
  h.TakeLog();
  // Both sides leave at the same moment: the peer's DC arrives before the own one is reported as
  // sent. The peer's wins and opens panel 10, and the late SendComplete must then do nothing, or
  // it would close and replace that panel.
  h.Arrive("DC\r");
  EXPECT_EQ(h.TakeLog(), (Log{"beep", "blank 1", "panel 10"}));
  h.flow.SendComplete();
  EXPECT_TRUE(h.TakeLog().empty());
}

TEST_F(MatchFlowTest, DisconnectOutsideAMatchDoesNothing) {
  h.StartMatch(Role::Client, 0);
  h.s.Mode = Mode::Dialog;
  h.s.DlgState = Dlg::GameSet;
  // A Yes is queued so that a question asked by mistake would go on to a send and be noticed.
  h.shell.pushAnswer(true);
  h.flow.Mn_dcn_Click();
  EXPECT_TRUE(h.shell.questions().empty());
  EXPECT_TRUE(h.socket.sent.empty());
}

TEST_F(MatchFlowTest, AnswersAfterTheMatch) {
  struct Case {
    const char* name;
    int state;
    int turn;
    bool chat;
    bool closing;
    bool answer;
    Log log;
    int after;
  };
  // With Turn at -1 the peer hasn't decided and the panels go on as usual. At 1 the peer has
  // proposed a rematch, so Yes accepts with BG:4 and starts with that Turn; at 2 it has declined,
  // which ends in panel 15 for either answer. At 3 the match is over and the menu follows. A
  // closing socket counts as a peer that left, whatever Turn says.
  const std::vector<Case> cases = {
      {"game set", Dlg::GameSet, -1, false, false, true, {"panel 11"}, Dlg::AskKeep},
      {"keep, chat", Dlg::AskKeep, -1, true, false, true, {"keep", "panel 12"}, Dlg::AskSaveChat},
      {"no keep", Dlg::AskKeep, -1, false, false, false, {"panel 13"}, Dlg::AskRematch},
      {"keep, peer left", Dlg::AskKeep, 2, false, false, true, {"keep", "panel 15"}, Dlg::Ending},
      {"keep, peer closed", Dlg::AskKeep, -1, false, true, false, {"panel 15"}, Dlg::Ending},
      {"save chat",
       Dlg::AskSaveChat,
       1,
       true,
       false,
       true,
       {"save chat", "panel 13"},
       Dlg::AskRematch},
      {"chat, over", Dlg::AskSaveChat, 3, true, false, false, {"close", "menu"}, Dlg::None},
      {"chat, closed", Dlg::AskSaveChat, 0, true, true, false, {"panel 15"}, Dlg::Ending},
      {"propose",
       Dlg::AskRematch,
       -1,
       false,
       false,
       true,
       {"send BG:0\r", "panel 14"},
       Dlg::RematchWaiting},
      {"accept", Dlg::AskRematch, 1, false, false, true, {"send BG:4\r", "board 1"}, Dlg::Playing},
      {"decline", Dlg::AskRematch, -1, false, false, false, {"send DC\r"}, Dlg::Ending},
      {"peer declined, yes", Dlg::AskRematch, 2, false, false, true, {"panel 15"}, Dlg::Ending},
      {"peer declined, no", Dlg::AskRematch, 2, false, false, false, {"panel 15"}, Dlg::Ending},
      {"peer closed, yes", Dlg::AskRematch, -1, false, true, true, {"panel 15"}, Dlg::Ending},
      {"withdraw", Dlg::RematchWaiting, 0, false, false, false, {"send DC\r"}, Dlg::Ending},
      {"withdraw, closed",
       Dlg::RematchWaiting,
       0,
       false,
       true,
       false,
       {"close", "menu"},
       Dlg::None},
      {"ending", Dlg::Ending, 2, false, true, true, {"close", "menu"}, Dlg::None},
      {"left, chat", Dlg::PeerLeftInMatch, 3, true, true, true, {"panel 12"}, Dlg::AskSaveChat},
      {"left", Dlg::PeerLeftInMatch, 3, false, true, true, {"menu"}, Dlg::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetHarness n;
    n.s.Selected = Role::Client;
    n.socket.setState(c.closing ? SocketState::Closing : SocketState::Connected);
    n.s.Mode = Mode::Dialog;
    n.s.DlgState = static_cast<std::int16_t>(c.state);
    n.s.Turn = static_cast<std::int16_t>(c.turn);
    if (c.chat) n.s.ChatText = "x";
    // Used by the "propose" case, whose BG:0 carries this coin. "accept" keeps the Turn the peer
    // proposed, so its board starts with 1.
    n.random.pushCoin(0);
    n.controls.lblChatText[0].setCaption("[a]:b");
    n.flow.AnswerDialog(c.answer);
    EXPECT_EQ(n.TakeLog(), c.log);
    EXPECT_EQ(n.s.DlgState, c.after);
    // The chat lines over the board go when the player leaves the first panel after a match.
    if (c.state == Dlg::GameSet || c.state == Dlg::PeerLeftInMatch) {
      EXPECT_EQ(n.controls.lblChatText[0].caption(), "");
    }
    if (c.state == Dlg::PeerLeftInMatch) {
      EXPECT_EQ(n.s.Discs[0], -1);
    }
  }
}

TEST_F(MatchFlowTest, TheLeaveMessageEndsAtSendComplete) {
  AfterMatch(Dlg::AskRematch, -1);
  h.flow.AnswerDialog(false);
  h.TakeLog();
  // No sent DC and set Ending without a panel; the close waits for the send to complete, as it
  // does for a disconnect during a match.
  h.flow.SendComplete();
  EXPECT_EQ(h.TakeLog(), (Log{"close", "menu"}));
}

TEST_F(MatchFlowTest, PeerGoneStepsBlankTheMarkerOnlyForAPlayer) {
  h.StartMatch(Role::Client, 1);
  h.s.DlgState = Dlg::PeerLeftInMatch;
  h.flow.PeerGoneSteps();
  EXPECT_EQ(h.TakeLog(), (Log{"blank 1"}));
  // Only Turn 0 or 1 names a player whose marker can be blanked, so 3 logs nothing. Ending comes
  // after the match, so there even Turn 0 logs nothing. The chat box and the disconnect item are
  // disabled all the same.
  h.s.Turn = 3;
  h.flow.PeerGoneSteps();
  h.s.DlgState = Dlg::Ending;
  h.s.Turn = 0;
  h.flow.PeerGoneSteps();
  EXPECT_TRUE(h.TakeLog().empty());
  EXPECT_FALSE(h.controls.txtSpeak.enabled());
  EXPECT_FALSE(h.controls.mnDcn.enabled());
}

}  // namespace
}  // namespace morvane::test
