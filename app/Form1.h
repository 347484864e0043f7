#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/AnalysisLink.h"
#include "app/ComputerMatch.h"
#include "app/MatchFiles.h"
#include "app/ViewOptions.h"
#include "chat/Chat.h"
#include "form/Procedures.h"
#include "game/MatchState.h"
#include "net/LanPresence.h"
#include "net/MatchFlow.h"
#include "net/Receiver.h"
#include "platform/AnalysisWindow.h"
#include "platform/DiscoveryEvents.h"
#include "platform/FormEvents.h"
#include "platform/Ports.h"
#include "platform/Process.h"
#include "platform/SocketEvents.h"
#include "screens/BoardScreen.h"
#include "screens/DialogPanel.h"
#include "screens/HostList.h"
#include "screens/Drawing.h"
#include "screens/TitleMenu.h"
#include "store/ChatLog.h"
#include "store/SettingsStore.h"

namespace morvane {

// The main window: owns the match state record and routes every window,
// timer, menu and socket event to its handler.
class Form1 : public FormEvents,
              public SocketEvents,
              public ProcessEvents,
              public AnalysisEvents,
              public DiscoveryEvents,
              public Procedures {
 public:
  // soundPath: the placement sound, "reverse.wav" found with the program's data.
  Form1(Ports& ports, std::string soundPath);
  ~Form1() override;
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  void Load();

  MatchState& state() { return s_; }
  const MatchState& state() const { return s_; }
  // The games found on the network, as the client's address panel lists them.
  const HostList& hosts() const { return hosts_; }

  // Where the connection flow listens (empty: every address) and the port it
  // listens on and connects to; every address and MatchPort unless set.
  void SetPlace(const std::string& listenAddress, int port) { flow_.SetPlace(listenAddress, port); }

  // Reads a match file into review, from the title or menu screen or a
  // replay; a bad one is told and changes nothing.
  void OpenMatchFile(const std::string& path);

  // Runs after every event handler has returned, nested ones included (a
  // headless player's look at the state it left); none unless set.
  void SetAfterEvent(std::function<void()> afterEvent) { afterEvent_ = std::move(afterEvent); }

  // FormEvents
  void Form_Paint(int x, int y, int width, int height) override;
  void Form_MouseDown(int button, int shift, int x, int y) override;
  void Form_MouseUp(int button, int shift, int x, int y) override;
  void Form_MouseMove(int button, int shift, int x, int y) override;
  void Form_KeyDown(int keyCode, int shift) override;
  bool Form_QueryUnload() override;
  void Timer1_Timer() override;
  void tmrIdentity_Timer() override;
  void txtSpeak_KeyDown(int keyCode, int shift) override;
  void Mn_mnu_Click() override;
  void Menu_Click(MenuCommand command, int index) override;

  // SocketEvents
  void tcpSocket_DataArrival() override;
  void tcpSocket_ConnectionRequest(int requestId) override;
  void tcpSocket_SendComplete() override;
  void tcpSocket_Close() override;
  // A connect that failed after it had started.
  void tcpSocket_Error() override;

  // ProcessEvents
  void process_Finished() override;

  // AnalysisEvents
  void analysis_MoveChosen(int moves, int bestX, int bestY) override;
  void analysis_Finished(const std::string& record, const std::string& lines) override;
  // DiscoveryEvents
  void discovery_HostFound(const FoundHost& host) override;
  void discovery_HostLost(const std::string& key) override;

  // Procedures
  void ShowDialog() override;
  void ShowMenu() override;
  void BlankMarker(int p) override;
  void StartBoard() override;
  void ApplyMove(int x, int y, int p) override;
  void FindLegalMoves() override;
  void ReviewStep() override;
  void ProcessReceived() override;
  void AnswerDialog(bool answer) override;
  void PlayOwnMove() override;
  void ListeningSteps() override;
  void PeerGoneSteps() override;
  void AddChatLine(const std::string& message) override;
  void SaveChatLog() override;
  void KeepMatch() override;
  void LoadReviewCaptions() override;
  void SaveName() override;

 private:
  // Runs one event handler. When the outermost handler returns, the work
  // that had to wait for a running animation is taken up.
  void Handle(const std::function<void()>& handler);
  void RunDeferred();
  void RunCommand(MenuCommand command, int index);
  // A match file opened: its review starts.
  void ReviewOpenedMatch();
  bool CommandAvailable(MenuCommand command, int index) const;

  MatchState s_;
  Ports& p_;
  Drawing drawing_;
  BoardScreen board_;
  DialogPanel dialog_;
  TitleMenu titleMenu_;
  Receiver receiver_;
  MatchFlow flow_;
  Chat chat_;
  SettingsStore store_;
  ChatLog chatLog_;
  ViewOptions view_;
  ComputerMatch computer_;
  MatchFiles matchFiles_;
  AnalysisLink analysis_;
  HostList hosts_;
  LanPresence presence_;

  // Handlers running now, counting the ones nested in animation frames.
  int depth_ = 0;
  // Mn_gam (with its index) and Mn_dcn chosen while an animation ran.
  std::vector<std::pair<MenuCommand, int>> deferred_;
  std::function<void()> afterEvent_;
};

}  // namespace morvane
