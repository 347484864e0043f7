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
