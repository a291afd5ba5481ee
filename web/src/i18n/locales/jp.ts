import type { Catalogue } from "./en";

export const jp: Catalogue = {
  Dashboard: "ダッシュボード",
  recordings: "録音",
  integrations: "連携",

  common_save: "保存",
  common_saving: "保存中...",
  common_cancel: "キャンセル",
  common_close: "閉じる",
  common_yes: "はい",
  common_no: "いいえ",
  common_deleting: "削除中...",
  common_copy_to_clipboard: "クリップボードにコピー",
  common_show_more_count: "さらに表示（残り {count} 件）",
  common_show_less: "表示を減らす",
  common_read_more: "続きを読む >",
  common_read_less: "折りたたむ <",
  common_unknown_error: "不明なエラーが発生しました",

  pagination_range: "{start}-{end} / {total}",
  pagination_rows_per_page: "1ページの行数:",
  pagination_previous_page: "前のページ",
  pagination_next_page: "次のページ",

  header_nav_dashboard: "ダッシュボード",
  header_nav_my_subscription: "マイサブスクリプション",
  header_nav_record_new_meeting: "新しい会議を録音",
  header_nav_upload_past_meeting: "過去の会議をアップロード",
  header_nav_integrations: "連携",
  header_nav_settings: "設定",
  header_nav_privacy_policy: "プライバシーポリシー",
  header_nav_terms_of_service: "利用規約",
  header_nav_faq: "よくある質問",
  header_recording_active: "録音中",
  header_recording_paused: "録音を一時停止中",
  header_zoom_group_aria_label: "ズーム",
  header_zoom_out: "縮小",
  header_zoom_in: "拡大",
  header_zoom_reset: "ズームをリセット",
  header_zoom_current_aria_label: "現在のズーム {percent}%（クリックで 100% に戻す）",
  header_language: "言語",
  header_locale_selector_aria_label: "言語を選択",
  header_locale_listbox_aria_label: "利用できる言語",
  header_support_panel_title: "サポートへのお問い合わせ",
  header_support_email: "メールで問い合わせる",
  header_support_whatsapp: "WhatsApp で問い合わせる",
  header_logout: "ログアウト",
  header_open_menu: "メニューを開く",
  header_close_menu: "メニューを閉じる",

  sidebar_nav_dashboard: "ダッシュボード",
  sidebar_nav_record_new_meeting: "新しい会議を録音",
  sidebar_nav_upload_past_meeting: "過去の会議をアップロード",
  sidebar_nav_integrations: "連携",
  sidebar_nav_analytics: "分析",

  iv2_sidebar_reauth_singular: "{count} 件の連携で再接続が必要です",
  iv2_sidebar_reauth_plural: "{count} 件の連携で再接続が必要です",
  iv2_sidebar_delivery_singular: "{count} 件で最近エクスポートエラーが発生しています",
  iv2_sidebar_delivery_plural: "{count} 件で最近エクスポートエラーが発生しています",

  auth_loading: "読み込み中...",
  auth_login_title: "QUORVEL AI にログイン",
  auth_signup_title: "QUORVEL AI に新規登録",
  auth_email_placeholder: "勤務先のメールアドレス",
  auth_email_required: "メールアドレスを入力してください",
  auth_email_invalid: "メールアドレスの形式が正しくありません",
  auth_password_placeholder: "パスワード",
  auth_password_required: "パスワードを入力してください",
  auth_password_min_length: "パスワードは 6 文字以上で入力してください",
  auth_confirm_password_placeholder: "パスワード（確認）",
  auth_confirm_password_required: "確認のためパスワードを再入力してください",
  auth_passwords_do_not_match: "パスワードが一致しません",
  auth_first_name_placeholder: "名",
  auth_first_name_required: "名を入力してください",
  auth_first_name_min_length: "名は 2 文字以上で入力してください",
  auth_last_name_placeholder: "姓",
  auth_last_name_required: "姓を入力してください",
  auth_last_name_min_length: "姓は 2 文字以上で入力してください",
  auth_show_password: "パスワードを表示",
  auth_hide_password: "パスワードを隠す",
  auth_continue_with_email: "メールアドレスで続行",
  auth_signing_in: "ログイン中...",
  auth_signup_with_email: "メールアドレスで登録",
  auth_signing_up: "登録中...",
  auth_or_login_with: "または次の方法でログイン",
  auth_or_signup_with: "または次の方法で登録",
  auth_continue_with_google: "Google で続行",
  auth_continue_with_microsoft: "Microsoft で続行",
  auth_continue_with_apple: "Apple で続行",
  auth_no_account_yet: "アカウントをお持ちでない方",
  auth_signup_button: "新規登録",
  auth_already_have_account: "すでにアカウントをお持ちの方",
  auth_login_button: "ログイン",
  auth_terms_intro: "登録すると、次の内容に同意したものとみなされます：",
  auth_terms_of_service: "利用規約",
  auth_privacy_policy: "プライバシーポリシー",
  auth_agree_terms_required: "利用規約とプライバシーポリシーへの同意が必要です",

  toast_auth_login_success_title: "ログインしました",
  toast_auth_login_success_description: "ログインが完了しました",
  toast_auth_login_failed_title: "ログインに失敗しました",
  toast_auth_signup_success_title: "登録が完了しました",
  toast_auth_signup_success_description: "メールを確認して、アカウントを認証してください",
  toast_auth_signup_failed_title: "登録に失敗しました",
  toast_auth_failed_title: "認証に失敗しました",
  toast_auth_oauth_error_message: "OAuth エラー: {error}",
  toast_auth_no_code_message: "戻りリンクに認証コードが含まれていません",
  toast_auth_authentication_failed_message: "認証に失敗しました: {message}",

  error_request_timeout:
    "リクエストの待ち時間を超えました。{timeoutSeconds} 秒以内に完了しませんでした。インターネット接続を確認して、もう一度お試しください。",

  // upload of past meetings
  upload_error_file_not_found_title: "ファイルが見つかりません",
  upload_error_file_not_found_message: "要求されたファイルがサーバー上に見つかりませんでした。",
  upload_error_file_not_found_suggestion:
    "もう一度ファイルをアップロードしてください。問題が続く場合、ファイルが削除または移動された可能性があります。",
  upload_error_folder_not_found_title: "フォルダが見つかりません",
  upload_error_folder_not_found_message: "要求されたフォルダが見つかりませんでした。",
  upload_error_folder_not_found_suggestion:
    "フォルダが存在し、アクセス権があることを確認してください。",
  upload_error_recording_error_title: "録音の作成に失敗しました",
  upload_error_recording_error_message: "新しい録音の作成中にエラーが発生しました。",
  upload_error_recording_error_suggestion:
    "もう一度お試しください。問題が続く場合はサポートにお問い合わせください。",
  upload_error_recording_not_found_title: "録音が見つかりません",
  upload_error_recording_not_found_message: "要求された録音が見つかりませんでした。",
  upload_error_recording_not_found_suggestion:
    "録音が削除されたか、IDが正しくない可能性があります。確認してもう一度お試しください。",
  upload_error_recording_access_denied_title: "アクセスが拒否されました",
  upload_error_recording_access_denied_message: "この録音にアクセスする権限がありません。",
  upload_error_recording_access_denied_suggestion:
    "この録音にアクセスするために必要な権限があることを確認してください。",
  upload_error_tracking_key_not_found_title: "トラッキングキーが見つかりません",
  upload_error_tracking_key_not_found_message:
    "このアップロードのトラッキングキーが見つかりませんでした。",
  upload_error_tracking_key_not_found_suggestion:
    "もう一度アップロードしてください。アップロードの期限が切れたか、キャンセルされた可能性があります。",
  upload_error_file_required_title: "ファイルが必要です",
  upload_error_file_required_message:
    "アップロードにはファイルが必要です。1つのファイルのみ対応しています。",
  upload_error_file_required_suggestion:
    "アップロードするファイルを選択してください。一度に1つのファイルのみアップロードしてください。",
  upload_error_file_format_title: "対応していないファイル形式",
  upload_error_file_format_message: "{types} ファイルのみ受け付けています。",
  upload_error_file_format_suggestion:
    "ファイルを対応形式({types})のいずれかに変換して、もう一度お試しください。",
  upload_error_file_size_title: "ファイルが大きすぎます",
  upload_error_file_size_message:
    "アップロードしようとしているファイルは最大サイズ {maxSize}GB を超えています。",
  upload_error_file_size_suggestion:
    "より小さいファイルをアップロードするか、アップロード前にファイルを圧縮してください。最大ファイルサイズは {maxSize}GB です。",
  upload_error_invalid_drive_link_title: "無効な Google Drive リンク",
  upload_error_invalid_drive_link_message:
    "指定された Google Drive のファイルリンクは無効か、アクセスできません。",
  upload_error_invalid_drive_link_suggestion_link:
    "Google Drive のリンクが正しく、公開されていて、ファイルが存在することを確認してください。直接ダウンロードできるリンクか、適切な権限の共有リンクであることを確認してください。",
  upload_error_invalid_drive_link_suggestion_file:
    "Google Drive のリンクを確認し、公開されているか正しい共有権限があることを確認してください。",
  upload_error_unsupported_language_title: "対応していない言語",
  upload_error_unsupported_language_message: "翻訳先の言語は翻訳に対応していません。",
  upload_error_unsupported_language_suggestion:
    "翻訳サービスが対応している別の翻訳先言語を選択してください。",
  upload_error_user_data_error_title: "データ削除エラー",
  upload_error_user_data_error_message: "ユーザーデータの削除中にエラーが発生しました。",
  upload_error_user_data_error_suggestion:
    "もう一度お試しください。問題が続く場合はサポートにお問い合わせください。",
  upload_failure_timeout_title: "アップロードがタイムアウトしました",
  upload_failure_timeout_message:
    "30分以内にファイルを送信できなかったため、アップロードを中止しました。",
  upload_failure_timeout_suggestion:
    "インターネット接続を確認してもう一度お試しいただくか、より小さいファイルをアップロードしてください。",
  upload_failure_outcome_unknown_title: "アップロードの結果が不明です",
  upload_failure_outcome_unknown_message:
    "アップロードは送信されましたが、サーバーが時間内に応答しなかったため、受け付けられたかどうか分かりません。",
  upload_failure_outcome_unknown_suggestion:
    "しばらくしてもダッシュボードに録音が表示されない場合は、もう一度アップロードしてください。",
  upload_failure_network_title: "接続エラー",
  upload_failure_network_message:
    "サーバーに接続できません。インターネット接続を確認してください。",
  upload_failure_network_suggestion:
    "インターネット接続を確認してもう一度お試しください。問題が続く場合、サーバーが一時的に利用できない可能性があります。",
  upload_failure_authentication_title: "認証エラー",
  upload_failure_authentication_message:
    "セッションの有効期限が切れたか、この操作を行う権限がありません。",
  upload_failure_authentication_suggestion:
    "ログアウトして再度ログインしてから、もう一度アップロードしてください。",
  upload_failure_file_size_title: "ファイルが大きすぎます",
  upload_failure_file_size_message:
    "アップロードしようとしているファイルは最大サイズを超えています。",
  upload_failure_file_size_suggestion:
    "より小さいファイルをアップロードするか、アップロード前にファイルを圧縮してください。",
  upload_failure_file_format_title: "対応していないファイル形式",
  upload_failure_file_format_message:
    "このファイル形式には対応していません。対応している音声または動画ファイルをアップロードしてください。",
  upload_failure_file_format_suggestion:
    "対応形式: {formats}。ファイルをこれらの形式のいずれかに変換して、もう一度お試しください。",
  upload_failure_file_corrupted_title: "無効なファイル",
  upload_failure_file_corrupted_message: "ファイルが破損しているか、空であるか、無効です。",
  upload_failure_file_corrupted_suggestion:
    "別のファイルをアップロードするか、可能であれば録音し直してください。",
  upload_failure_rate_limit_title: "リクエストが多すぎます",
  upload_failure_rate_limit_message:
    "リクエストが多すぎます。しばらく待ってからもう一度お試しください。",
  upload_failure_rate_limit_suggestion:
    "数分待ってからもう一度お試しください。複数のファイルをアップロードする場合は、1つずつ行ってください。",
  upload_failure_server_error_title: "サーバーエラー",
  upload_failure_server_error_message:
    "サーバーに問題が発生しています。しばらくしてからもう一度お試しください。",
  upload_failure_server_error_suggestion:
    "これは当社側の一時的な問題です。数分待ってからもう一度お試しください。問題が続く場合はサポートにお問い合わせください。",
  upload_failure_invalid_url_title: "無効またはアクセスできない URL",
  upload_failure_invalid_url_message:
    "指定された URL は無効か、アクセスできないか、ファイルをダウンロードできません。",
  upload_failure_invalid_url_suggestion:
    "URL が正しく、公開されていることを確認してください。ファイルが認証や特別な権限を必要としないことを確認してください。",
  upload_failure_invalid_request_title: "無効なリクエスト",
  upload_failure_invalid_request_message:
    "リクエストを処理できませんでした。ファイルまたは URL を確認して、もう一度お試しください。",
  upload_failure_invalid_request_suggestion:
    "ファイルが有効で対応形式であること、または URL が正しくアクセス可能であることを確認してください。",
  upload_failure_generic_title: "アップロードに失敗しました",
  upload_failure_generic_message_file:
    "ファイルをアップロードできませんでした。もう一度お試しください。",
  upload_failure_generic_message_link: "リンクを処理できませんでした。もう一度お試しください。",
  upload_failure_generic_suggestion:
    "インターネット接続を確認してもう一度お試しください。問題が続く場合はサポートにお問い合わせください。",
  upload_toast_file_accepted_title: "ファイルをアップロードしました",
  upload_toast_link_accepted_title: "リンクを送信しました",
  upload_toast_accepted_description:
    "要約を処理しています。数秒以内にダッシュボードに録音が表示されます。",
  upload_toast_untracked_description:
    "要約サービスがアップロードを受け取りました。処理が終わると録音がダッシュボードに表示されます。",
  upload_toast_failed_title: "アップロードに失敗しました",
  upload_toast_failed_file: "ファイルをアップロードできませんでした",
  upload_toast_failed_link: "URL からファイルをアップロードできませんでした",
  upload_toast_summary_completed_title: "要約が完了しました",
  upload_toast_summary_completed_description: "要約が完了しました。メールで要約をご確認ください。",
  upload_toast_summary_failed_title: "要約に失敗しました",
  upload_toast_summary_failed_description:
    "ファイルの要約中に問題が発生しました。もう一度お試しください。",
  upload_toast_summary_not_found_title: "要約が見つかりません",
  upload_toast_summary_not_found_description:
    "要約サービスはこのアップロードを認識していません。ダッシュボードを確認するか、もう一度ファイルをアップロードしてください。",
  upload_toast_summary_unfinished_title: "要約を処理中です",
  upload_toast_summary_unfinished_description:
    "この要約にはいつもより時間がかかっています。完了するとメールでお知らせします。",

  // recordings library: list rows and the recording update
  recording_untitled: "無題の録音",
  toast_recording_update_success_title: "録音を更新しました",
  toast_recording_update_success_description: "録音は正常に更新されました",
  toast_recording_update_failed_title: "録音の更新に失敗しました",
  toast_recording_update_failed_fallback: "録音の更新に失敗しました",

  // folders and tags
  toast_folder_created_title: "フォルダを作成しました",
  toast_folder_created_description: "フォルダが作成されました。",
  toast_folder_create_failed_title: "フォルダを作成できませんでした",
  toast_folder_renamed_title: "フォルダ名を変更しました",
  toast_folder_renamed_description: "フォルダ名が更新されました。",
  toast_folder_rename_failed_title: "フォルダ名を変更できませんでした",
  toast_folder_deleted_title: "フォルダを削除しました",
  toast_folder_deleted_description: "フォルダが削除されました。",
  toast_folder_delete_failed_title: "フォルダを削除できませんでした",
  toast_folder_assigned_title: "フォルダに追加しました",
  toast_folder_assigned_description: "録音がフォルダに追加されました。",
  toast_folder_assign_failed_title: "フォルダに追加できませんでした",
  toast_folder_removed_title: "フォルダから外しました",
  toast_folder_removed_description: "録音がフォルダから外されました。",
  toast_folder_remove_failed_title: "フォルダから外せませんでした",
  toast_tag_create_failed_title: "タグを作成できませんでした",
  toast_tag_updated_title: "タグを更新しました",
  toast_tag_updated_description: "タグが更新されました。",
  toast_tag_update_failed_title: "タグを更新できませんでした",
  toast_tag_delete_failed_title: "タグを削除できませんでした",
  toast_tag_added_title: "タグを追加しました",
  toast_tag_added_description: "タグが録音に追加されました。",
  toast_tag_changed_title: "タグを更新しました",
  toast_tag_changed_description: "録音のタグが更新されました。",
  toast_tag_add_failed_title: "タグを追加できませんでした",
  toast_tag_removed_title: "タグを外しました",
  toast_tag_removed_description: "タグが録音から外されました。",
  toast_tag_remove_failed_title: "タグを外せませんでした",
  toast_tag_name_exists_title: "このタグ名はすでに使われています",
  toast_tag_name_exists_description: "このタグには別の名前を付けてください。",
  toast_tag_already_on_recording_title: "タグはすでにあります",
  toast_tag_already_on_recording_description: "この録音にはすでにそのタグが付いています。",

  // recording, meeting screen and summary follow-up
  meeting_assistant_error_device_not_found:
    "システム音声デバイスが見つかりません。オーディオデバイスの設定を確認してください。",
  meeting_assistant_error_recording_start_failed_details: "録音を開始できませんでした: {details}",
  meeting_assistant_error_recording_start_failed:
    "録音を開始できませんでした。オーディオデバイスを確認して、もう一度お試しください。",
  meeting_assistant_error_recording_stop_failed:
    "録音を停止できませんでした。録音が中断された可能性があります。",
  meeting_assistant_error_unknown_with_details: "録音中に不明なエラーが発生しました: {details}",
  meeting_assistant_error_unknown: "録音中に不明なエラーが発生しました。",
  meeting_assistant_error_no_display_source:
    "このデスクトップでは画面をキャプチャできません（画面共有サービスがありません）。代わりに会議の音声を録音できます。",
  meeting_assistant_record_audio_only: "音声のみ録音",
  media_recorder_mic_unavailable_title: "マイクを使用できません",
  media_recorder_mic_unavailable_description:
    "マイクにアクセスできません。あなたの声は録音されません。",
  media_recorder_mic_switch_failed_title: "マイクを切り替えられませんでした",
  media_recorder_mic_switch_failed_description:
    "録音中に選択したマイクへ切り替えられませんでした。",
  media_recorder_mic_silent_title: "マイク入力が検出されません",
  media_recorder_mic_silent_description:
    "マイクが無音か、設定が正しくないようです。あなたの声が録音されない可能性があります。",
  media_recorder_saved_by_dialog_title: "選択した場所に録音を保存しました",
  media_recorder_saved_by_dialog_description:
    "録音フォルダーに書き込めなかったため、保存ダイアログで録音を保存しました。アップロードはされていません。",
  media_recorder_combine_failed_title: "録音は保存されましたが、アップロードされていません",
  media_recorder_combine_failed_description:
    "録音を変換できず、アップロードされませんでした。保存先: {path}（{error}）",
  media_recorder_save_failed_description:
    "録音の一部を書き込めませんでした。障害までに録音された部分は {path} に保存されています。",
  media_recorder_ended_title: "画面共有が終了しました",
  media_recorder_ended_description: "録音は停止され、保存されました。",
  media_recorder_core_ended_title: "画面録画が自動的に終了しました",
  media_recorder_core_ended_description:
    "画面レコーダーが停止しました（{reason}）。その時点までの録画は {path} に保存されています。",
  meeting_assistant_title: "Quorvel AI ミーティングアシスタント",
  meeting_assistant_minimise: "最小化",
  meeting_assistant_expand: "展開",
  meeting_assistant_settings: "録音設定",
  meeting_assistant_status_stopping: "停止中...",
  meeting_assistant_status_paused: "一時停止中",
  meeting_assistant_status_recording: "録音中",
  meeting_assistant_status_ready: "準備完了",
  meeting_assistant_pause: "一時停止",
  meeting_assistant_resume: "再開",
  meeting_assistant_stop: "停止",
  meeting_assistant_start: "開始",
  meeting_assistant_stopping: "停止中...",
  meeting_assistant_starting: "開始中...",
  meeting_assistant_device_default_input: "既定のマイク",
  meeting_assistant_device_change: "変更",
  meeting_assistant_device_selected: "選択中",
  meeting_assistant_setup_instructions: "設定手順",
  meeting_assistant_toast_started_title: "録音を開始しました",
  meeting_assistant_toast_video_started: "{format} 形式でビデオ録画を開始しました",
  meeting_assistant_toast_audio_started: "{format} 形式で音声録音を開始しました",
  meeting_assistant_toast_stopped_title: "録音を停止しました",
  meeting_assistant_toast_stopped_uploading:
    "録音を保存しました。長さ: {duration}。ファイル: {path}。要約のためにアップロード中です...",
  meeting_assistant_toast_stopped_uploaded:
    "録音を保存しました。長さ: {duration}。ファイル: {path}。アップロードしました。要約を作成中です。",
  meeting_assistant_toast_stopped_upload_failed:
    "録音を保存しました。長さ: {duration}。ファイル: {path}。アップロードに失敗しました。ファイルはそのまま残っています。後で「{screen}」画面からアップロードできます。",
  meeting_assistant_toast_stopped_not_uploaded:
    "録音を保存しました。長さ: {duration}。ファイル: {path}。アップロードはされていません。後で「{screen}」画面からアップロードできます。",
  meeting_assistant_toast_stopped_incomplete_title: "録音が不完全です",
  meeting_assistant_toast_stopped_incomplete:
    "ディスクの空きが足りず、録音の一部を保存できませんでした。保存できた分はこちらにあります: {path}（{error}）",
  meeting_assistant_toast_error_title: "録音エラー",
  meeting_assistant_pause_unsupported:
    "このブラウザーでは一時停止/再開機能はサポートされていません",
  meeting_assistant_toast_pause_resume_failed: "録音の一時停止/再開に失敗しました",
  meeting_assistant_toast_resumed_title: "録音を再開しました",
  meeting_assistant_toast_resumed_description: "システム音声の録音を再開しました",
  meeting_assistant_toast_paused_title: "録音を一時停止しました",
  meeting_assistant_toast_paused_description: "システム音声の録音を一時停止しました",
  meeting_assistant_caption_warning_title: "字幕の警告",
  meeting_assistant_caption_warning_description:
    "録音は開始されましたが、字幕サービスを開始できませんでした。字幕なしで録音を続けられます。",
  meeting_summary_started: "要約を開始しました。完了するとメールでお知らせします。",
  meeting_summary_phase_generating: "要約を生成中...",
  meeting_summary_phase_finalizing: "仕上げ中...",
  meeting_summary_phase_almost_done: "まもなく完了...",
  meeting_summary_completed_banner: "要約が完了しました！",
  meeting_summary_toast_complete_title: "要約完了",
  meeting_summary_toast_complete_description: "会議の要約が完了しました！",
  meeting_summary_toast_failed_title: "要約に失敗しました",
  meeting_summary_failed_default: "申し訳ありません。会議の要約中に問題が発生しました。",
  meeting_summary_notice_title: "要約に失敗しました",
  meeting_storage_upload_failed_title: "クラウドにアップロードされていません",
  meeting_storage_upload_failed_saved:
    "録音はクラウドではなく、このコンピューターに保存されています: {path}",
  meeting_storage_upload_failed_later: "後で「{screen}」画面からアップロードできます。",
  meeting_summary_uploading: "要約のために録音をアップロード中...",
  meeting_summary_error_network_localhost_message:
    "要約サービスに接続できません。一時的に利用できない可能性があります。",
  meeting_summary_error_network_localhost_suggestion:
    "ローカルサーバーを使用している場合は、起動していてアクセスできることを確認してください。",
  meeting_summary_error_network_remote_message:
    "要約サービスに接続できません。インターネット接続を確認してください。",
  meeting_summary_error_network_remote_suggestion:
    "インターネット接続を確認してもう一度お試しいただくか、ファイルを手動でアップロードしてください。",
  meeting_summary_error_auth_message:
    "セッションの有効期限が切れました。続行するには再度ログインしてください。",
  meeting_summary_error_auth_suggestion:
    "一度ログアウトして再度ログインし、ファイルを手動でアップロードしてください。",
  meeting_summary_error_file_too_large_message:
    "録音ファイルが大きすぎるため自動アップロードできません。",
  meeting_summary_error_file_too_large_suggestion:
    "ファイルを手動でアップロードするか、短い録音にしてください。",
  meeting_summary_error_file_too_small_sized_message:
    "ファイルサイズ（{size}）が小さすぎます。最小ファイルサイズは {minSize} です。",
  meeting_summary_error_file_too_small_message:
    "録音ファイルが小さすぎます。最小ファイルサイズは 500KB です。",
  meeting_summary_error_file_too_small_suggestion: "もう少し長く録音してもう一度お試しください。",
  meeting_summary_error_file_empty_message: "録音ファイルが空か、破損しているようです。",
  meeting_summary_error_file_empty_suggestion: "もう一度録音してください。",
  meeting_summary_error_file_unsupported_message: "この録音形式はサポートされていません。",
  meeting_summary_error_file_unsupported_suggestion:
    "別の形式（WAV または MP4）で録音してください。",
  meeting_summary_error_file_generic_message: "録音ファイルに問題がありました。",
  meeting_summary_error_file_generic_suggestion:
    "もう一度録音するか、ファイルを手動でアップロードしてください。",
  meeting_summary_error_server_message:
    "要約サービスで問題が発生しています。後でもう一度お試しください。",
  meeting_summary_error_server_suggestion:
    "サービスが一時的に利用できない可能性があります。ファイルを手動でアップロードするか、数分待ってからもう一度お試しください。",
  meeting_summary_error_bad_request_message:
    "リクエストを処理できませんでした。ファイル形式が無効か、情報が不足している可能性があります。",
  meeting_summary_error_bad_request_suggestion:
    "ファイルを手動でアップロードするか、問題が続く場合はサポートにお問い合わせください。",
  meeting_summary_error_rate_limit_message:
    "リクエストが多すぎます。しばらく待ってからもう一度お試しください。",
  meeting_summary_error_rate_limit_suggestion:
    "数分待ってから、ファイルを手動でアップロードしてください。",
  meeting_summary_error_server_provided_fallback_message:
    "要約サービスで録音の処理中にエラーが発生しました。",
  meeting_summary_error_server_provided_suggestion:
    "一時的な問題の可能性があります。ファイルを手動でアップロードするか、問題が続く場合はサポートにお問い合わせください。",
  meeting_summary_error_parse_message: "要約サービスから予期しない応答が返されました。",
  meeting_summary_error_parse_suggestion:
    "一時的な問題の可能性があります。ファイルを手動でアップロードしてください。",
  meeting_summary_error_upload_failed_message: "要約のための録音のアップロードに失敗しました。",
  meeting_summary_error_upload_suggestion:
    "録音が失われないよう、ファイルを手動でアップロードしてください。",
  meeting_summary_error_unknown_message: "録音のアップロード中に予期しないエラーが発生しました。",
  summary_error_modal_title: "要約のアップロードに失敗しました",
  summary_error_modal_subtitle:
    "録音ファイルはこのコンピューターに安全に保存されています。失われないよう手動でアップロードできます。",
  summary_error_modal_what_happened: "発生した問題:",
  summary_error_modal_what_you_can_do: "できること:",
  summary_error_modal_technical_details: "技術的な詳細",
  summary_error_modal_copy_error: "エラーの詳細をクリップボードにコピー",
  summary_error_modal_copied: "コピーしました！",
  summary_error_modal_file_path: "録音ファイルのパス",
  summary_error_modal_copy_path: "パスをクリップボードにコピー",
  summary_error_modal_upload_manually: "手動でアップロード",
  recording_settings_title: "録音設定",
  recording_settings_subtitle: "録音の設定を行います",
  recording_settings_audio_source: "音声ソース",
  recording_settings_audio_source_help:
    "スピーカーまたはシステムの既定: 会議/相手の音声。マイク: あなたの声。",
  recording_settings_source_system_default: "システムの既定",
  recording_settings_source_microphone: "マイク",
  recording_settings_source_speakers: "スピーカー",
  recording_settings_source_both: "両方",
  recording_settings_video_quality: "ビデオ品質",
  recording_settings_quality_720p: "720p HD",
  recording_settings_quality_1080p: "1080p フル HD",
  recording_settings_quality_1440p: "1440p QHD",
  recording_settings_quality_4k: "4K UHD",
  recording_settings_format: "形式",
  recording_settings_format_wav: "WAV",
  recording_settings_format_mp4: "MP4",
  recording_settings_noise_reduction: "ノイズ除去",
  recording_settings_noise_reduction_help: "録音中の背景ノイズを減らします",
  recording_settings_auto_gain: "自動ゲイン調整",
  recording_settings_auto_gain_help: "マイクの音量を自動で調整します",
  recording_settings_record_system_audio: "システム音声を録音",
  recording_settings_record_system_audio_help: "コンピューターの音声を録音に含めます",
  virtual_audio_title: "システム音声の設定が必要です",
  virtual_audio_intro:
    "システム音声を録音するには、出力デバイスのモニターを録音ソースとして選び、コンピューターが再生する音を取り込めるようにします。",
  virtual_audio_linux_heading: "Linux での設定",
  virtual_audio_step_1: "デスクトップのサウンド設定（または音量調節）を開きます",
  virtual_audio_step_2:
    "入力で、スピーカーまたはヘッドホンの名前が続く「Monitor of」ソースを選びます",
  virtual_audio_step_3:
    "モニターソースが表示されない場合は、設定ですべてのデバイス（または仮想デバイス）を表示します",
  virtual_audio_step_4: "ここに戻り、「変更」を押してそのモニターソースを選びます",
  virtual_audio_note: "注: サウンド設定を変更したら、もう一度録音をお試しください。",
  navigation_guard_unload: "録音中です。本当に移動しますか？",
  navigation_guard_title: "録音中です。録音を停止してこのページから移動しますか？",
  navigation_guard_stop_and_leave: "停止して移動",
  navigation_guard_stay: "とどまる",
  // dashboard: header, rows, status banners, folder layout and folder dialogs
  dashboard_folders_title: "フォルダー",
  dashboard_create_folder: "フォルダーを作成",
  dashboard_tabs_label: "録音",
  dashboard_tab_all: "すべて",
  dashboard_tab_mine: "自分の録音",
  dashboard_tab_shared: "共有された録音",
  dashboard_sort_by: "並べ替え: {sort}",
  dashboard_sort_newest: "新しい順",
  dashboard_sort_oldest: "古い順",
  dashboard_sort_name: "名前",
  dashboard_layout_list: "リスト表示",
  dashboard_layout_grid: "グリッド表示",
  dashboard_layout_folder: "フォルダー表示",
  dashboard_refresh_title: "更新",
  dashboard_refresh_label: "録音を更新",
  dashboard_search_placeholder: "検索...",
  dashboard_column_when: "日時",
  dashboard_column_meeting: "会議と要約",
  dashboard_column_folder: "フォルダー",
  dashboard_column_participants: "参加者",
  dashboard_loading: "録音を読み込んでいます...",
  dashboard_list_failed: "録音を読み込めませんでした。",
  dashboard_list_retry: "再試行",
  dashboard_open_details: "詳細を開く",
  dashboard_empty_heading: "ようこそ！🌟",
  dashboard_empty_no_meetings: "まだ会議を録音していません。",
  dashboard_empty_instruction:
    "「新しい会議を録音」をクリックして最初の会議を記録するか、既存の音声または動画ファイルをアップロードして始めましょう。",
  dashboard_empty_record: "新しい会議を録音",
  dashboard_empty_upload: "過去の会議をアップロード",
  recording_status_in_progress: "処理中",
  recording_status_summarizing: "会議を要約しています...",
  recording_status_summarizing_detail: "まもなくここにメモと話者が表示されます。",
  recording_status_failed: "要約に失敗しました",
  recording_status_failed_title: "会議を要約できませんでした",
  recording_status_failed_detail: "要約中に問題が発生しました。もう一度お試しください。",
  recording_retry: "再試行",
  toast_recording_retry_started_title: "再試行を開始しました",
  toast_recording_retry_failed_title: "ステータスの確認に失敗しました",
  toast_recording_retry_failed_fallback: "要約に失敗しました",
  recording_meeting_count_one: "{count} 件の会議",
  recording_meeting_count_other: "{count} 件の会議",
  dashboard_folder_uncategorized: "未分類",
  dashboard_folder_collapse: "セクションを折りたたむ {name}",
  dashboard_folder_expand: "セクションを展開 {name}",
  dashboard_folder_actions: "{name} の操作を開く",
  dashboard_folder_rename: "名前を変更",
  dashboard_folder_delete: "削除",
  dashboard_folder_chip_fallback: "フォルダー",
  delete_folder_title: "フォルダー「{name}」を削除しますか？",
  delete_folder_description:
    "フォルダーは完全に削除されます。中の会議は削除されませんが、グループ化されなくなります。",
  delete_folder_confirm: "削除",
  create_folder_title: "整理の力はフォルダーから始まります 💪",
  create_folder_name_label: "フォルダー名",
  create_folder_name_placeholder: "フォルダー名を入力",
  create_folder_name_required: "フォルダー名は必須です",
  create_folder_name_blank: "フォルダー名を空にすることはできません",
  create_folder_name_too_long: "最大 {count} 文字",
  create_folder_cancel: "キャンセル",
  create_folder_add: "追加",
  create_folder_adding: "追加中...",
  folders_picker_title: "この会議を追加するフォルダーを選択してください:",
  folders_picker_loading: "フォルダーを読み込んでいます...",
  folders_picker_failed: "フォルダーを読み込めませんでした",
  folders_picker_cancel: "キャンセル",
  folders_picker_create: "新しいフォルダーを作成",
};
