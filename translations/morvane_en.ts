<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>About</name>
    <message>
        <source>Morvane [ﾊﾞｰｼﾞｮﾝ情報]</source>
        <translation>Morvane [Version]</translation>
    </message>
</context>
<context>
    <name>Analysis</name>
    <message>
        <source>解析</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>%1（赤） - %2（青）</source>
        <translation>%1 (red) - %2 (blue)</translation>
    </message>
    <message>
        <source>手</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>手番</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>着手</source>
        <translation>Cell</translation>
    </message>
    <message>
        <source>評価</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>最善手</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>最善の評価</source>
        <translation>Best value</translation>
    </message>
    <message>
        <source>損失</source>
        <translation>Loss</translation>
    </message>
    <message>
        <source>判定</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>赤</source>
        <translation>red</translation>
    </message>
    <message>
        <source>青</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>最善</source>
        <translation>best</translation>
    </message>
    <message>
        <source>疑問手</source>
        <translation>inaccuracy</translation>
    </message>
    <message>
        <source>悪手</source>
        <translation>mistake</translation>
    </message>
    <message>
        <source>大悪手</source>
        <translation>blunder</translation>
    </message>
    <message>
        <source>%1 %2：損失 %3 石、疑問手 %4、悪手 %5、大悪手 %6</source>
        <translation>%1 %2: lost %3 discs; %4 inaccuracies, %5 mistakes, %6 blunders</translation>
    </message>
    <message>
        <source>赤番</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>青番</source>
        <translation>Blue</translation>
    </message>
</context>
<context>
    <name>Box</name>
    <message>
        <source>終了しますか？</source>
        <translation>Quit?</translation>
    </message>
    <message>
        <source>Morvane [切断]</source>
        <translation>Morvane [Disconnect]</translation>
    </message>
    <message>
        <source>送信できませんでした。</source>
        <translation>Could not send.</translation>
    </message>
    <message>
        <source>切断しますか？</source>
        <translation>Disconnect?</translation>
    </message>
    <message>
        <source>ポート %1 は使用中のため、サーバー待機を開始できません。</source>
        <translation>Port %1 is in use: cannot wait as the server.</translation>
    </message>
    <message>
        <source>対局を保存</source>
        <translation>Save match</translation>
    </message>
    <message>
        <source>対局を開く</source>
        <translation>Open match</translation>
    </message>
    <message>
        <source>Morvane の対局</source>
        <translation>Morvane match</translation>
    </message>
    <message>
        <source>対局ファイルを保存できませんでした。</source>
        <translation>The match file could not be saved.</translation>
    </message>
    <message>
        <source>ファイルを読めませんでした。</source>
        <translation>The file could not be read.</translation>
    </message>
    <message>
        <source>対局ファイルにしては大きすぎます。</source>
        <translation>The file is too large to be a match file.</translation>
    </message>
    <message>
        <source>テキストではないので、対局ファイルではありません。</source>
        <translation>The file is not text, so not a match file.</translation>
    </message>
    <message>
        <source>新しい版の Morvane で作られた対局ファイルです。</source>
        <translation>The match file was made by a newer Morvane.</translation>
    </message>
    <message>
        <source>対局ファイルが途中で切れています。</source>
        <translation>The match file is cut short.</translation>
    </message>
    <message>
        <source>対局ファイルの項目が正しくありません。</source>
        <translation>The match file&apos;s fields are out of order.</translation>
    </message>
    <message>
        <source>対局ファイルの棋譜がルールに合いません。</source>
        <translation>The match file&apos;s record breaks the rules.</translation>
    </message>
    <message>
        <source>対局ファイルの結果が棋譜と合いません。</source>
        <translation>The match file&apos;s result does not follow from its record.</translation>
    </message>
    <message>
        <source>Morvane の対局ファイルではありません。</source>
        <translation>The file is not a Morvane match file.</translation>
    </message>
    <message>
        <source>何も変更していません。</source>
        <translation>Nothing was changed.</translation>
    </message>
    <message>
        <source>コンピュータ対戦のプログラムを起動できませんでした。</source>
        <translation>The program that plays the computer could not be started.</translation>
    </message>
    <message>
        <source>コンピュータ対戦を開始できませんでした。</source>
        <translation>The match against the computer could not be started.</translation>
    </message>
    <message>
        <source>コンピュータ対戦のプログラムが終了しました。</source>
        <translation>The program that plays the computer has ended.</translation>
    </message>
    <message>
        <source>投了しますか？</source>
        <translation>Resign this match?</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>%1勝 %2分 %3敗</source>
        <translation>W %1  D %2  L %3</translation>
    </message>
    <message>
        <source>Level %1  %2 (%3)</source>
        <translation>Level %1  %2</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>名前を入力してください。</source>
        <translation>Please enter your name.</translation>
    </message>
    <message>
        <source>（半角英数８文字まで）</source>
        <translation>(up to 8 letters or digits)</translation>
    </message>
    <message>
        <source>            名前</source>
        <translation>             Name</translation>
    </message>
    <message>
        <source>この端末のＩＰアドレスは</source>
        <translation>The IP address of this machine is</translation>
    </message>
    <message>
        <source>です。</source>
        <translation>Tell it to your opponent.</translation>
    </message>
    <message>
        <source>サーバー待機中．．．</source>
        <translation>Waiting for a client...</translation>
    </message>
    <message>
        <source>から対戦要求を受けました。</source>
        <translation>asks you for a match.</translation>
    </message>
    <message>
        <source>対戦を始めますか？</source>
        <translation>Start the match?</translation>
    </message>
    <message>
        <source>は、対戦要求をキャンセルしました。</source>
        <translation>has withdrawn the request.</translation>
    </message>
    <message>
        <source>接続を終了します。</source>
        <translation>The connection will close.</translation>
    </message>
    <message>
        <source>接続するＩＰアドレスを入力してください。</source>
        <translation>Enter the IP address to connect to.</translation>
    </message>
    <message>
        <source>        アドレス</source>
        <translation>      Address</translation>
    </message>
    <message>
        <source>に接続中．．．</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>への接続に失敗しました。</source>
        <translation>Could not connect.</translation>
    </message>
    <message>
        <source>アドレスの書き方が正しくありません。</source>
        <translation>This is not an address.</translation>
    </message>
    <message>
        <source>この名前の端末が見つかりません。</source>
        <translation>No machine has this name.</translation>
    </message>
    <message>
        <source>相手はサーバー待機していません。</source>
        <translation>Nobody waits as server there.</translation>
    </message>
    <message>
        <source>相手から応答がありません。</source>
        <translation>No answer came.</translation>
    </message>
    <message>
        <source>ネットワークが相手に届きません。</source>
        <translation>The network does not reach it.</translation>
    </message>
    <message>
        <source>への接続に成功しました。</source>
        <translation>Connected.</translation>
    </message>
    <message>
        <source>応答を待ちます。</source>
        <translation>Waiting for the answer.</translation>
    </message>
    <message>
        <source>への対戦要求は拒否されました。</source>
        <translation>has refused the match.</translation>
    </message>
    <message>
        <source>は接続を切断しました。</source>
        <translation>has disconnected.</translation>
    </message>
    <message>
        <source>対戦を終了します。</source>
        <translation>The match is over.</translation>
    </message>
    <message>
        <source>今回の対戦内容を、</source>
        <translation>Keep this match</translation>
    </message>
    <message>
        <source>レヴューバッファに保存しますか？</source>
        <translation>for review?</translation>
    </message>
    <message>
        <source>チャットの内容を、</source>
        <translation>Save the chat</translation>
    </message>
    <message>
        <source>ファイルに保存しますか？</source>
        <translation>to a file?</translation>
    </message>
    <message>
        <source>と、もう一度対戦しますか？</source>
        <translation>Play another match?</translation>
    </message>
    <message>
        <source>の応答を待ちます。</source>
        <translation>Waiting for the answer.</translation>
    </message>
    <message>
        <source>ダイヤルアップなどで、</source>
        <translation>Please connect to a network</translation>
    </message>
    <message>
        <source>ネットワークに接続してください。</source>
        <translation>first (dial-up or other).</translation>
    </message>
</context>
</TS>
