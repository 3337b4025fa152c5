<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>CConfigMainDlg</name>
    <message>
        <source>バージョン情報 (&amp;A)...</source>
        <translation>&amp;About taconfig...</translation>
    </message>
    <message>
        <source>%1 使用中</source>
        <translation>%1 in use</translation>
    </message>
    <message>
        <source>ＫＯＲＶＩＡＸ－７の設定内容を初期値に戻します。
（ただし、電話帳、自己アドレス、自己サブアドレスは
初期化しません。）</source>
        <translation>This returns the KORVIA X-7&apos;s settings to their defaults.
(The phone book, own address and own subaddress
are kept.)</translation>
    </message>
    <message>
        <source>設定値をＫＯＲＶＩＡＸ－７の不揮発性メモリに書き込みますか？（書き込まない場合、設定値はＫＯＲＶＩＡＸ－７の電源を切ると保存されません。）</source>
        <translation>Write the settings to the KORVIA X-7&apos;s non-volatile memory? (If you do not, the settings are lost when the KORVIA X-7 is switched off.)</translation>
    </message>
</context>
<context>
    <name>CPhoneBookDlg</name>
    <message>
        <source>電話帳を登録中です...</source>
        <translation>Writing the phone book...</translation>
    </message>
</context>
<context>
    <name>CStartupNoticeDlg</name>
    <message>
        <source>プログラムを起動中です...</source>
        <translation>Starting the program...</translation>
    </message>
</context>
<context>
    <name>CUpdateMainDlg</name>
    <message>
        <source>本当に実行してよろしいですか？</source>
        <translation>Do you really want to update the firmware?</translation>
    </message>
    <message>
        <source>
（このプログラムのファームウェアはテスト用です。実機には書き込まないでください。）</source>
        <translation>
(This program carries a test image. Do not write it to a real adapter.)</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報 (&amp;A)...</source>
        <translation>&amp;About taupdate...</translation>
    </message>
</context>
<context>
    <name>CUpdateProgressDlg</name>
    <message>
        <source>このTAは、バージョンアップができません</source>
        <translation>This TA cannot be updated.</translation>
    </message>
    <message>
        <source>正常に終了しました
KORVIAX-7の電源を入れ直してください</source>
        <translation>The update finished successfully.
Switch the KORVIA X-7 off and on again.</translation>
    </message>
    <message>
        <source>バージョンアップに失敗しました
KORVIAX-7の電源を入れ直してください</source>
        <translation>The update failed.
Switch the KORVIA X-7 off and on again.</translation>
    </message>
</context>
<context>
    <name>DialogTemplate</name>
    <message>
        <source>通信ポート選択</source>
        <translation>Select Port</translation>
    </message>
    <message>
        <source>通信ポートを変更し、「ＯＫ」を選択してください。
プログラムを終了する場合は「ｷｬﾝｾﾙ」を選択してください。</source>
        <translation>Change the port and press &quot;OK&quot;.
To quit the program, press &quot;Cancel&quot;.</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>COM1 使用中</source>
        <translation>COM1 in use</translation>
    </message>
    <message>
        <source>直前通信料金</source>
        <translation>Last call</translation>
    </message>
    <message>
        <source>累積通信料金</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>着信番号</source>
        <translation>Called</translation>
    </message>
    <message>
        <source>相手番号</source>
        <translation>Caller</translation>
    </message>
    <message>
        <source>アドレス</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>円</source>
        <translation>yen</translation>
    </message>
    <message>
        <source>最新着信番号</source>
        <translation>Last incoming call</translation>
    </message>
    <message>
        <source>累積クリア</source>
        <translation>Clear Total</translation>
    </message>
    <message>
        <source>通信料金</source>
        <translation>Call charges</translation>
    </message>
    <message>
        <source>サブアドレス</source>
        <translation>Subaddress</translation>
    </message>
    <message>
        <source>最新発信番号</source>
        <translation>Last outgoing call</translation>
    </message>
    <message>
        <source>発着信設定</source>
        <translation>Call Settings</translation>
    </message>
    <message>
        <source>詳細設定</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>初期化</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>切断理由</source>
        <translation>Cause of disconnection</translation>
    </message>
    <message>
        <source>ファームウェア情報</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>ＫＯＲＶＩＡＸ－７のファームウェアバージョン</source>
        <translation>KORVIA X-7 firmware version</translation>
    </message>
    <message>
        <source>サブアドレスなし着信する</source>
        <translation>Accept without subaddress</translation>
    </message>
    <message>
        <source>着信する</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>着信しない</source>
        <translation>Refuse</translation>
    </message>
    <message>
        <source>発信者番号通知する</source>
        <translation>Send my number</translation>
    </message>
    <message>
        <source>発信者番号通知しない</source>
        <translation>Withhold my number</translation>
    </message>
    <message>
        <source>ＶＡＮＯネット申込内容に従う</source>
        <translation>As in VANO Net contract</translation>
    </message>
    <message>
        <source>電話帳</source>
        <translation>Phone Book</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>登録</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>自己アドレス</source>
        <translation>Own address</translation>
    </message>
    <message>
        <source>グローバル着信選択</source>
        <translation>Global incoming calls</translation>
    </message>
    <message>
        <source>識別着信</source>
        <translation>Call discrimination</translation>
    </message>
    <message>
        <source>発信者番号通知</source>
        <translation>Caller ID</translation>
    </message>
    <message>
        <source>しない</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>する</source>
        <translation>On</translation>
    </message>
    <message>
        <source>フリーコールバックのみする</source>
        <translation>Free callback only</translation>
    </message>
    <message>
        <source>通常着信のみする</source>
        <translation>Normal calls only</translation>
    </message>
    <message>
        <source>０</source>
        <translation>0</translation>
    </message>
    <message>
        <source>１</source>
        <translation>1</translation>
    </message>
    <message>
        <source>２</source>
        <translation>2</translation>
    </message>
    <message>
        <source>３</source>
        <translation>3</translation>
    </message>
    <message>
        <source>４</source>
        <translation>4</translation>
    </message>
    <message>
        <source>５</source>
        <translation>5</translation>
    </message>
    <message>
        <source>６</source>
        <translation>6</translation>
    </message>
    <message>
        <source>７</source>
        <translation>7</translation>
    </message>
    <message>
        <source>８</source>
        <translation>8</translation>
    </message>
    <message>
        <source>９</source>
        <translation>9</translation>
    </message>
    <message>
        <source>全クリア</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>１０</source>
        <translation>10</translation>
    </message>
    <message>
        <source>２０</source>
        <translation>20</translation>
    </message>
    <message>
        <source>３０</source>
        <translation>30</translation>
    </message>
    <message>
        <source>４０</source>
        <translation>40</translation>
    </message>
    <message>
        <source>５０</source>
        <translation>50</translation>
    </message>
    <message>
        <source>６０</source>
        <translation>60</translation>
    </message>
    <message>
        <source>パソコンのＥＲ信号を監視する</source>
        <translation>Follow the PC&apos;s ER signal</translation>
    </message>
    <message>
        <source>常時ＯＮ</source>
        <translation>Always on</translation>
    </message>
    <message>
        <source>通信中のみ監視する</source>
        <translation>Follow during calls only</translation>
    </message>
    <message>
        <source>使用しない</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>使用する</source>
        <translation>On</translation>
    </message>
    <message>
        <source>７０</source>
        <translation>70</translation>
    </message>
    <message>
        <source>８０</source>
        <translation>80</translation>
    </message>
    <message>
        <source>９０</source>
        <translation>90</translation>
    </message>
    <message>
        <source>強制切断タイマ</source>
        <translation>Forced disconnect timer</translation>
    </message>
    <message>
        <source>リンク削除算出時間</source>
        <translation>Drop-link sampling</translation>
    </message>
    <message>
        <source>スループットＢＯＤ</source>
        <translation>Throughput BOD</translation>
    </message>
    <message>
        <source>無通信監視時間</source>
        <translation>No-traffic timeout</translation>
    </message>
    <message>
        <source>リンク追加算出時間</source>
        <translation>Add-link sampling</translation>
    </message>
    <message>
        <source>リンク削除しきい値</source>
        <translation>Drop-link threshold</translation>
    </message>
    <message>
        <source>リンク追加しきい値</source>
        <translation>Add-link threshold</translation>
    </message>
    <message>
        <source>ＥＲ信号制御</source>
        <translation>ER (DTR) signal</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>％</source>
        <translation>%</translation>
    </message>
    <message>
        <source>分（０～１０）</source>
        <translation>minutes (0-10)</translation>
    </message>
    <message>
        <source>０：監視しない</source>
        <translation>0: no timeout</translation>
    </message>
    <message>
        <source>時間（０～１０）</source>
        <translation>hours (0-10)</translation>
    </message>
    <message>
        <source>０：切断しない</source>
        <translation>0: never</translation>
    </message>
    <message>
        <source>フリーコールバック</source>
        <translation>Free callback</translation>
    </message>
    <message>
        <source>フリーコールバックを行わない</source>
        <translation>No free callback</translation>
    </message>
    <message>
        <source>フリーコールバックを行う</source>
        <translation>Use free callback</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>通信ポート</source>
        <translation>Communication port</translation>
    </message>
    <message>
        <source>通信ポートを選択し、「ＯＫ」を選択してください。
プログラムを終了する場合は「ｷｬﾝｾﾙ」を選択してください。</source>
        <translation>Choose the port and press &quot;OK&quot;.
To quit the program, press &quot;Cancel&quot;.</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About taupdate</translation>
    </message>
    <message>
        <source>テスト用ファームウェア搭載</source>
        <translation>Carries a test image</translation>
    </message>
    <message>
        <source>バージョンアップ実行中</source>
        <translation>Updating Firmware</translation>
    </message>
    <message>
        <source>現在バージョンアップ中、パソコンやＴＡの電源を切らないでください</source>
        <translation>Updating now. Do not switch off the PC or the TA.</translation>
    </message>
</context>
<context>
    <name>HelpLauncher</name>
    <message>
        <source>ﾍﾙﾌﾟの起動に失敗しました。</source>
        <translation>Failed to launch help.</translation>
    </message>
</context>
<context>
    <name>NoAnswerMessage</name>
    <message>
        <source>ＫＯＲＶＩＡＸ－７から応答がありません。
ケーブルの接続とＫＯＲＶＩＡＸ－７の電源を確認してください。</source>
        <translation>The KORVIA X-7 does not answer.
Check the cable and the KORVIA X-7&apos;s power.</translation>
    </message>
</context>
<context>
    <name>PortMessage</name>
    <message>
        <source>COMポート%1がオープンできません。</source>
        <translation>Cannot open port COM%1.</translation>
    </message>
    <message>
        <source>
（ポートを使う権限がありません。ユーザーを dialout グループに加え、ログインし直してください。）</source>
        <translation>
(You have no permission to use the port. Add your user to the dialout group and log in again.)</translation>
    </message>
</context>
<context>
    <name>UiLanguage</name>
    <message>
        <source>ja</source>
        <extracomment>The language code of this translation.</extracomment>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>ValidationMessage</name>
    <message>
        <source>%1 文字以内で入力してください。</source>
        <translation>Please enter no more than %1 characters.</translation>
    </message>
    <message>
        <source>正の整数を入力してください。</source>
        <translation>Please enter a positive integer.</translation>
    </message>
    <message>
        <source>%1 から %2 までの整数を入力してください。</source>
        <translation>Please enter an integer between %1 and %2.</translation>
    </message>
</context>
</TS>
