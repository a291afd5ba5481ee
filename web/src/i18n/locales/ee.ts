import type { Catalogue } from "./en";

export const ee: Catalogue = {
  Dashboard: "Töölaud",
  recordings: "Salvestised",
  integrations: "Integratsioonid",

  common_save: "Salvesta",
  common_saving: "Salvestamine...",
  common_cancel: "Tühista",
  common_close: "Sulge",
  common_yes: "Jah",
  common_no: "Ei",
  common_deleting: "Kustutamine...",
  common_copy_to_clipboard: "Kopeeri lõikelauale",
  common_show_more_count: "Näita rohkem ({count} veel)",
  common_show_less: "Näita vähem",
  common_read_more: "Loe edasi >",
  common_read_less: "Näita vähem <",
  common_unknown_error: "Tekkis tundmatu viga",

  pagination_range: "{start}-{end} / {total}",
  pagination_rows_per_page: "Ridu lehel:",
  pagination_previous_page: "Eelmine leht",
  pagination_next_page: "Järgmine leht",

  header_nav_dashboard: "Töölaud",
  header_nav_my_subscription: "Minu tellimus",
  header_nav_record_new_meeting: "Salvesta uus koosolek",
  header_nav_upload_past_meeting: "Laadi üles varasem koosolek",
  header_nav_integrations: "Integratsioonid",
  header_nav_settings: "Seaded",
  header_nav_privacy_policy: "Privaatsuspoliitika",
  header_nav_terms_of_service: "Kasutustingimused",
  header_nav_faq: "KKK",
  header_recording_active: "Salvestab",
  header_recording_paused: "Salvestamine on peatatud",
  header_zoom_group_aria_label: "Suum",
  header_zoom_out: "Vähenda",
  header_zoom_in: "Suurenda",
  header_zoom_reset: "Lähtesta suum",
  header_zoom_current_aria_label: "Praegune suum {percent}%, klõpsa, et taastada 100%",
  header_language: "Keel",
  header_locale_selector_aria_label: "Vali keel",
  header_locale_listbox_aria_label: "Saadaolevad keeled",
  header_support_panel_title: "Võta ühendust klienditoega",
  header_support_email: "Kirjuta klienditoele",
  header_support_whatsapp: "Võta ühendust WhatsAppis",
  header_logout: "Logi välja",
  header_open_menu: "Ava menüü",
  header_close_menu: "Sulge menüü",

  sidebar_nav_dashboard: "Töölaud",
  sidebar_nav_record_new_meeting: "Salvesta uus koosolek",
  sidebar_nav_upload_past_meeting: "Laadi üles varasem koosolek",
  sidebar_nav_integrations: "Integratsioonid",
  sidebar_nav_analytics: "Analüütika",

  iv2_sidebar_reauth_singular: "{count} integratsioon vajab uuesti ühendamist",
  iv2_sidebar_reauth_plural: "{count} integratsiooni vajavad uuesti ühendamist",
  iv2_sidebar_delivery_singular: "{count} integratsioonil on hiljutisi ekspordivigu",
  iv2_sidebar_delivery_plural: "{count} integratsioonil on hiljutisi ekspordivigu",

  auth_loading: "Laadimine...",
  auth_login_title: "LOGI SISSE QUORVEL AI-SSE",
  auth_signup_title: "LOO QUORVEL AI KONTO",
  auth_email_placeholder: "Töö e-post",
  auth_email_required: "E-post on kohustuslik",
  auth_email_invalid: "Vigane e-posti aadress",
  auth_password_placeholder: "Parool",
  auth_password_required: "Parool on kohustuslik",
  auth_password_min_length: "Parool peab olema vähemalt 6 märki pikk",
  auth_confirm_password_placeholder: "Korda parooli",
  auth_confirm_password_required: "Palun kinnita oma parool",
  auth_passwords_do_not_match: "Paroolid ei kattu",
  auth_first_name_placeholder: "Eesnimi",
  auth_first_name_required: "Eesnimi on kohustuslik",
  auth_first_name_min_length: "Eesnimi peab olema vähemalt 2 märki pikk",
  auth_last_name_placeholder: "Perekonnanimi",
  auth_last_name_required: "Perekonnanimi on kohustuslik",
  auth_last_name_min_length: "Perekonnanimi peab olema vähemalt 2 märki pikk",
  auth_show_password: "Näita parooli",
  auth_hide_password: "Peida parool",
  auth_continue_with_email: "JÄTKA E-POSTIGA",
  auth_signing_in: "SISSELOGIMINE...",
  auth_signup_with_email: "REGISTREERU E-POSTIGA",
  auth_signing_up: "REGISTREERIMINE...",
  auth_or_login_with: "Või logi sisse kontoga",
  auth_or_signup_with: "Või registreeru kontoga",
  auth_continue_with_google: "Jätka Google'iga",
  auth_continue_with_microsoft: "Jätka Microsoftiga",
  auth_continue_with_apple: "Jätka Apple'iga",
  auth_no_account_yet: "Sul pole veel kontot?",
  auth_signup_button: "REGISTREERU",
  auth_already_have_account: "Kas sul on juba konto?",
  auth_login_button: "LOGI SISSE",
  auth_terms_intro: "Registreerudes nõustud meie tingimustega:",
  auth_terms_of_service: "Kasutustingimused",
  auth_privacy_policy: "Privaatsuspoliitika",
  auth_agree_terms_required: "Pead nõustuma kasutustingimuste ja privaatsuspoliitikaga",

  toast_auth_login_success_title: "Sisselogimine õnnestus",
  toast_auth_login_success_description: "Oled nüüd sisse logitud",
  toast_auth_login_failed_title: "Sisselogimine ebaõnnestus",
  toast_auth_signup_success_title: "Registreerumine õnnestus",
  toast_auth_signup_success_description: "Konto kinnitamiseks vaata oma e-posti",
  toast_auth_signup_failed_title: "Registreerumine ebaõnnestus",
  toast_auth_failed_title: "Autentimine ebaõnnestus",
  toast_auth_oauth_error_message: "OAuthi viga: {error}",
  toast_auth_no_code_message: "Tagasisuunamise lingis puudub autoriseerimiskood",
  toast_auth_authentication_failed_message: "Autentimine ebaõnnestus: {message}",

  error_request_timeout:
    "Päring aegus: vastust ei saadud {timeoutSeconds} sekundi jooksul. Kontrolli internetiühendust ja proovi uuesti.",

  // upload of past meetings
  upload_error_file_not_found_title: "Faili ei leitud",
  upload_error_file_not_found_message: "Soovitud faili ei leitud serverist.",
  upload_error_file_not_found_suggestion:
    "Proovi fail uuesti üles laadida. Kui probleem püsib, võib fail olla kustutatud või teisaldatud.",
  upload_error_folder_not_found_title: "Kausta ei leitud",
  upload_error_folder_not_found_message: "Soovitud kausta ei leitud.",
  upload_error_folder_not_found_suggestion:
    "Kontrolli, et kaust on olemas ja sul on sellele juurdepääs.",
  upload_error_recording_error_title: "Salvestise loomine ebaõnnestus",
  upload_error_recording_error_message: "Uue salvestise loomisel tekkis viga.",
  upload_error_recording_error_suggestion:
    "Proovi uuesti. Kui probleem püsib, võta ühendust toega.",
  upload_error_recording_not_found_title: "Salvestist ei leitud",
  upload_error_recording_not_found_message: "Soovitud salvestist ei leitud.",
  upload_error_recording_not_found_suggestion:
    "Salvestis võib olla kustutatud või ID on vale. Kontrolli ja proovi uuesti.",
  upload_error_recording_access_denied_title: "Juurdepääs keelatud",
  upload_error_recording_access_denied_message:
    "Sul pole õigust sellele salvestisele juurde pääseda.",
  upload_error_recording_access_denied_suggestion:
    "Kontrolli, et sul on selle salvestise jaoks vajalikud õigused.",
  upload_error_tracking_key_not_found_title: "Jälgimisvõtit ei leitud",
  upload_error_tracking_key_not_found_message: "Selle üleslaadimise jälgimisvõtit ei leitud.",
  upload_error_tracking_key_not_found_suggestion:
    "Proovi uuesti üles laadida. Üleslaadimine võis aeguda või olla tühistatud.",
  upload_error_file_required_title: "Fail on nõutud",
  upload_error_file_required_message: "Üleslaadimiseks on vaja faili. Toetatud on ainult üks fail.",
  upload_error_file_required_suggestion:
    "Vali üleslaaditav fail. Laadi korraga üles ainult üks fail.",
  upload_error_file_format_title: "Toetamata failivorming",
  upload_error_file_format_message: "Vastu võetakse ainult {types} faile.",
  upload_error_file_format_suggestion:
    "Teisenda fail mõnda toetatud vormingusse ({types}) ja proovi uuesti.",
  upload_error_file_size_title: "Fail on liiga suur",
  upload_error_file_size_message: "Üleslaaditav fail ületab lubatud suurima mahu {maxSize} GB.",
  upload_error_file_size_suggestion:
    "Laadi üles väiksem fail või tihenda faili enne üleslaadimist. Faili suurim lubatud maht on {maxSize} GB.",
  upload_error_invalid_drive_link_title: "Vigane Google Drive'i link",
  upload_error_invalid_drive_link_message:
    "Antud Google Drive'i faililink on vigane või pole kättesaadav.",
  upload_error_invalid_drive_link_suggestion_link:
    "Kontrolli, et Google Drive'i link on õige, avalikult kättesaadav ja fail on olemas. Veendu, et link on otsene allalaadimislink või õigete õigustega jagamislink.",
  upload_error_invalid_drive_link_suggestion_file:
    "Kontrolli Google Drive'i linki ja veendu, et see on avalikult kättesaadav või sellel on õiged jagamisõigused.",
  upload_error_unsupported_language_title: "Toetamata keel",
  upload_error_unsupported_language_message: "Sihtkeelt ei toetata tõlkimiseks.",
  upload_error_unsupported_language_suggestion: "Vali mõni muu sihtkeel, mida tõlketeenus toetab.",
  upload_error_user_data_error_title: "Andmete kustutamise viga",
  upload_error_user_data_error_message: "Kasutajaandmete kustutamisel tekkis viga.",
  upload_error_user_data_error_suggestion:
    "Proovi uuesti. Kui probleem püsib, võta ühendust toega.",
  upload_failure_timeout_title: "Üleslaadimine aegus",
  upload_failure_timeout_message:
    "Faili ei õnnestunud 30 minuti jooksul saata, seega üleslaadimine peatati.",
  upload_failure_timeout_suggestion:
    "Kontrolli internetiühendust ja proovi uuesti või laadi üles väiksem fail.",
  upload_failure_outcome_unknown_title: "Üleslaadimise tulemus on teadmata",
  upload_failure_outcome_unknown_message:
    "Üleslaadimine saadeti, kuid server ei vastanud õigel ajal, seega pole teada, kas see võeti vastu.",
  upload_failure_outcome_unknown_suggestion:
    "Kui salvestis ei ilmu peagi sinu töölauale, laadi see uuesti üles.",
  upload_failure_network_title: "Ühenduse viga",
  upload_failure_network_message: "Serveriga ei saa ühendust. Kontrolli oma internetiühendust.",
  upload_failure_network_suggestion:
    "Kontrolli internetiühendust ja proovi uuesti. Kui probleem püsib, võib server olla ajutiselt kättesaamatu.",
  upload_failure_authentication_title: "Autentimise viga",
  upload_failure_authentication_message:
    "Sinu seanss on aegunud või sul pole selle toimingu tegemiseks õigust.",
  upload_failure_authentication_suggestion:
    "Logi välja ja uuesti sisse ning proovi siis uuesti üles laadida.",
  upload_failure_file_size_title: "Fail on liiga suur",
  upload_failure_file_size_message: "Üleslaaditav fail ületab lubatud suurima mahu.",
  upload_failure_file_size_suggestion:
    "Laadi üles väiksem fail või tihenda faili enne üleslaadimist.",
  upload_failure_file_format_title: "Toetamata failivorming",
  upload_failure_file_format_message:
    "Failivormingut ei toetata. Laadi üles toetatud heli- või videofail.",
  upload_failure_file_format_suggestion:
    "Toetatud vormingud: {formats}. Teisenda fail mõnda neist vormingutest ja proovi uuesti.",
  upload_failure_file_corrupted_title: "Vigane fail",
  upload_failure_file_corrupted_message: "Fail näib olevat rikutud, tühi või vigane.",
  upload_failure_file_corrupted_suggestion:
    "Proovi üles laadida mõni muu fail või salvesta võimalusel uuesti.",
  upload_failure_rate_limit_title: "Liiga palju päringuid",
  upload_failure_rate_limit_message:
    "Oled teinud liiga palju päringuid. Oota hetk, enne kui uuesti proovid.",
  upload_failure_rate_limit_suggestion:
    "Oota mõni minut ja proovi uuesti. Kui pead üles laadima mitu faili, tee seda ükshaaval.",
  upload_failure_server_error_title: "Serveri viga",
  upload_failure_server_error_message: "Serveril on probleeme. Proovi hiljem uuesti.",
  upload_failure_server_error_suggestion:
    "See on meie poolne ajutine probleem. Oota mõni minut ja proovi uuesti. Kui probleem püsib, võta ühendust toega.",
  upload_failure_invalid_url_title: "Vigane või kättesaamatu URL",
  upload_failure_invalid_url_message:
    "Antud URL on vigane, kättesaamatu või faili ei saa alla laadida.",
  upload_failure_invalid_url_suggestion:
    "Kontrolli, et URL on õige ja avalikult kättesaadav. Veendu, et fail ei nõua autentimist ega erilisi õigusi.",
  upload_failure_invalid_request_title: "Vigane päring",
  upload_failure_invalid_request_message:
    "Päringut ei saanud töödelda. Kontrolli faili või URL-i ja proovi uuesti.",
  upload_failure_invalid_request_suggestion:
    "Kontrolli, et fail on korras ja toetatud vormingus või et URL on õige ja kättesaadav.",
  upload_failure_generic_title: "Üleslaadimine ebaõnnestus",
  upload_failure_generic_message_file: "Faili üleslaadimine ebaõnnestus. Proovi uuesti.",
  upload_failure_generic_message_link: "Lingi töötlemine ebaõnnestus. Proovi uuesti.",
  upload_failure_generic_suggestion:
    "Kontrolli internetiühendust ja proovi uuesti. Kui probleem püsib, võta ühendust toega.",
  upload_toast_file_accepted_title: "Fail on üles laaditud",
  upload_toast_link_accepted_title: "Link on saadetud",
  upload_toast_accepted_description:
    "Sinu kokkuvõtet töödeldakse. Salvestis ilmub mõne sekundi jooksul sinu töölauale.",
  upload_toast_untracked_description:
    "Kokkuvõtteteenus sai sinu üleslaadimise kätte. Salvestis ilmub töölauale, kui see on töödeldud.",
  upload_toast_failed_title: "Üleslaadimine ebaõnnestus",
  upload_toast_failed_file: "Faili üleslaadimine ebaõnnestus",
  upload_toast_failed_link: "Faili üleslaadimine URL-ilt ebaõnnestus",
  upload_toast_summary_completed_title: "Kokkuvõte on valmis",
  upload_toast_summary_completed_description:
    "Sinu kokkuvõte on valmis. Vaata kokkuvõtet oma e-postist.",
  upload_toast_summary_failed_title: "Kokkuvõte ebaõnnestus",
  upload_toast_summary_failed_description:
    "Oih! Faili kokkuvõtte tegemisel läks midagi valesti. Proovi uuesti.",
  upload_toast_summary_not_found_title: "Kokkuvõtet ei leitud",
  upload_toast_summary_not_found_description:
    "Kokkuvõtteteenus ei tunne enam seda üleslaadimist. Vaata oma töölauda või laadi fail uuesti üles.",
  upload_toast_summary_unfinished_title: "Kokkuvõtet tehakse endiselt",
  upload_toast_summary_unfinished_description:
    "Selle kokkuvõtte tegemine võtab tavapärasest kauem. Saad e-kirja, kui see on valmis.",
  // upload screen and its leave guard
  upload_page_title: "Laadi üles varasem koosolek",
  upload_page_intro: "Lohista või vali fail oma arvutist",
  upload_drop_label: "Lohista failid siia või klõpsa, et sirvida oma arvutit",
  upload_summarize: "Tee koosolekust kokkuvõte",
  upload_summarizing: "Kokkuvõtte tegemine...",
  upload_delete_file: "Kustuta",
  upload_or: "või",
  upload_link_heading: "Laadi üles juba salvestatud koosolek (heli/video)",
  upload_link_hint: "Iga link algab https://: nt Google Drive, Microsoft OneDrive...",
  upload_link_placeholder: "https://example.com/recordings/meeting.mp4",
  upload_link_send: "Laadi üles URL-ilt",
  upload_progress_uploading: "Üleslaadimine {percent}%",
  upload_progress_processing: "Salvestist töödeldakse…",
  upload_keep_open:
    "Palun hoia see aken avatuna, kuni üleslaadimine lõpeb — lehelt lahkumine tühistab üleslaadimise.",
  upload_placeholder_title: "Salvestist laaditakse üles…",
  upload_toast_invalid_type_title: "Vale failitüüp",
  upload_toast_invalid_type_description: "Palun laadi üles fail ühes neist vormingutest: {formats}",
  upload_toast_no_file_title: "Faili pole valitud",
  upload_toast_no_file_description: "Palun vali üleslaaditav fail",
  upload_toast_too_small_title: "Fail on liiga väike",
  upload_toast_too_small_description:
    "Faili suurus ({size}) on liiga väike. Väikseim lubatud suurus on {min}.",
  upload_toast_uploading_file_title: "Faili laaditakse üles...",
  upload_toast_uploading_file_description: "Palun oota, kuni su fail üles laaditakse...",
  upload_toast_url_required_title: "URL on nõutud",
  upload_toast_url_required_description: "Palun sisesta kehtiv URL",
  upload_toast_url_invalid_title: "Vale URL",
  upload_toast_url_invalid_description: "URL peab algama https://",
  upload_toast_uploading_link_title: "Linki saadetakse...",
  upload_toast_uploading_link_description: "Palun oota, kuni su linki töödeldakse...",
  upload_leave_unload:
    "Faili laaditakse üles. Lehelt lahkumine tühistab üleslaadimise. Kas soovid kindlasti lahkuda?",
  upload_leave_title: "Üleslaadimine käib",
  upload_leave_description:
    "Su faili laaditakse üles ja töödeldakse. Teisele lehele minek tühistab üleslaadimise ja edenemine läheb kaotsi.",
  upload_leave_navigate_away: "Lahku lehelt",
  upload_leave_stay: "Jää sellele lehele",

  // recordings library: list rows and the recording update
  recording_untitled: "Pealkirjata salvestis",
  toast_recording_update_success_title: "Salvestis on uuendatud",
  toast_recording_update_success_description: "Salvestist uuendati edukalt",
  toast_recording_update_failed_title: "Salvestise uuendamine ebaõnnestus",
  toast_recording_update_failed_fallback: "Salvestise uuendamine ebaõnnestus",

  // folders and tags
  toast_folder_created_title: "Kaust loodud",
  toast_folder_created_description: "Kaust on loodud.",
  toast_folder_create_failed_title: "Kausta loomine ebaõnnestus",
  toast_folder_renamed_title: "Kaust ümber nimetatud",
  toast_folder_renamed_description: "Kausta nimi on uuendatud.",
  toast_folder_rename_failed_title: "Kausta ümbernimetamine ebaõnnestus",
  toast_folder_deleted_title: "Kaust kustutatud",
  toast_folder_deleted_description: "Kaust on eemaldatud.",
  toast_folder_delete_failed_title: "Kausta kustutamine ebaõnnestus",
  toast_folder_assigned_title: "Kausta lisatud",
  toast_folder_assigned_description: "Salvestis on kausta lisatud.",
  toast_folder_assign_failed_title: "Kausta lisamine ebaõnnestus",
  toast_folder_removed_title: "Kaustast eemaldatud",
  toast_folder_removed_description: "Salvestis on kaustast eemaldatud.",
  toast_folder_remove_failed_title: "Eemaldamine ebaõnnestus",
  toast_tag_create_failed_title: "Sildi loomine ebaõnnestus",
  toast_tag_updated_title: "Silt uuendatud",
  toast_tag_updated_description: "Silt on edukalt ümber nimetatud.",
  toast_tag_update_failed_title: "Sildi uuendamine ebaõnnestus",
  toast_tag_delete_failed_title: "Sildi kustutamine ebaõnnestus",
  toast_tag_added_title: "Silt lisatud",
  toast_tag_added_description: "Silt on salvestisele lisatud.",
  toast_tag_changed_title: "Silt uuendatud",
  toast_tag_changed_description: "Salvestise silt on uuendatud.",
  toast_tag_add_failed_title: "Sildi lisamine ebaõnnestus",
  toast_tag_removed_title: "Silt eemaldatud",
  toast_tag_removed_description: "Silt on salvestiselt eemaldatud.",
  toast_tag_remove_failed_title: "Sildi eemaldamine ebaõnnestus",
  toast_tag_name_exists_title: "Sellise nimega silt on juba olemas",
  toast_tag_name_exists_description: "Vali sellele sildile teine nimi.",
  toast_tag_already_on_recording_title: "Silt on juba olemas",
  toast_tag_already_on_recording_description: "Sellel salvestisel on see silt juba olemas.",

  // recording, meeting screen and summary follow-up
  meeting_assistant_error_device_not_found:
    "Süsteemi heliseadet ei leitud. Kontrolli oma heliseadmete seadistust.",
  meeting_assistant_error_recording_start_failed_details:
    "Salvestamise alustamine ebaõnnestus: {details}",
  meeting_assistant_error_recording_start_failed:
    "Salvestamise alustamine ebaõnnestus. Kontrolli heliseadet ja proovi uuesti.",
  meeting_assistant_error_recording_stop_failed:
    "Salvestamise peatamine ebaõnnestus. Salvestus võis katkeda.",
  meeting_assistant_error_unknown_with_details: "Salvestamisel tekkis tundmatu viga: {details}",
  meeting_assistant_error_unknown: "Salvestamisel tekkis tundmatu viga.",
  meeting_assistant_error_no_display_source:
    "Sellel töölaual ei saa ekraani salvestada (ekraani jagamise teenus puudub). Selle asemel saad salvestada koosoleku heli.",
  meeting_assistant_record_audio_only: "Salvesta ainult heli",
  media_recorder_mic_unavailable_title: "Mikrofon pole saadaval",
  media_recorder_mic_unavailable_description:
    "Mikrofonile ei pääse ligi. Sinu häält salvestusse ei jää.",
  media_recorder_mic_switch_failed_title: "Mikrofoni vahetamine ebaõnnestus",
  media_recorder_mic_switch_failed_description:
    "Salvestamise ajal ei õnnestunud valitud mikrofonile lülituda.",
  media_recorder_mic_silent_title: "Mikrofonist ei tule heli",
  media_recorder_mic_silent_description:
    "Mikrofon tundub vaikne või valesti seadistatud. Sinu häält ei pruugi salvestusse jääda.",
  media_recorder_saved_by_dialog_title: "Salvestus on valitud kohas alles",
  media_recorder_saved_by_dialog_description:
    "Salvestuste kausta ei saanud kirjutada, seega salvestati salvestus salvestusdialoogi kaudu. Seda ei laaditud üles.",
  media_recorder_combine_failed_title: "Salvestus on alles, kuid üles laadimata",
  media_recorder_combine_failed_description:
    "Salvestust ei õnnestunud teisendada ega üles laadida. See on salvestatud: {path}. ({error})",
  media_recorder_save_failed_description:
    "Kogu salvestust ei õnnestunud kirjutada. Rikkeni salvestatud osa on alles: {path}.",
  media_recorder_ended_title: "Ekraani jagamine lõppes",
  media_recorder_ended_description: "Salvestus peatati ja salvestati.",
  media_recorder_core_ended_title: "Ekraanisalvestus lõppes iseenesest",
  media_recorder_core_ended_description:
    "Ekraanisalvesti peatus ({reason}). Salvestus kuni selle hetkeni on alles asukohas {path}.",
  meeting_assistant_title: "Quorvel AI koosolekuabiline",
  meeting_assistant_minimise: "Vähenda",
  meeting_assistant_expand: "Laienda",
  meeting_assistant_settings: "Salvestuse seaded",
  meeting_assistant_status_stopping: "Peatamine...",
  meeting_assistant_status_paused: "Peatatud",
  meeting_assistant_status_recording: "Salvestab",
  meeting_assistant_status_ready: "Valmis",
  meeting_assistant_pause: "PAUS",
  meeting_assistant_resume: "JÄTKA",
  meeting_assistant_stop: "LÕPETA",
  meeting_assistant_start: "ALUSTA",
  meeting_assistant_stopping: "LÕPETAN...",
  meeting_assistant_starting: "ALUSTAN...",
  meeting_assistant_device_default_input: "Vaikimisi mikrofon",
  meeting_assistant_device_change: "Muuda",
  meeting_assistant_device_selected: "Valitud",
  meeting_assistant_setup_instructions: "Seadistusjuhised",
  meeting_assistant_toast_started_title: "Salvestamine algas",
  meeting_assistant_toast_video_started: "Videosalvestus algas vormingus {format}",
  meeting_assistant_toast_audio_started: "Helisalvestus algas vormingus {format}",
  meeting_assistant_toast_stopped_title: "Salvestamine lõppes",
  meeting_assistant_toast_stopped_uploading:
    "Salvestus on salvestatud. Kestus: {duration}. Fail: {path}. Laadin üles kokkuvõtte jaoks...",
  meeting_assistant_toast_stopped_uploaded:
    "Salvestus on salvestatud. Kestus: {duration}. Fail: {path}. Üles laaditud: kokkuvõte on teel.",
  meeting_assistant_toast_stopped_upload_failed:
    "Salvestus on salvestatud. Kestus: {duration}. Fail: {path}. Üleslaadimine ebaõnnestus; fail jääb sinna. Saate selle hiljem üles laadida vaates „{screen}”.",
  meeting_assistant_toast_stopped_not_uploaded:
    "Salvestus on salvestatud. Kestus: {duration}. Fail: {path}. Seda ei laaditud üles. Saate selle hiljem üles laadida vaates „{screen}”.",
  meeting_assistant_toast_stopped_incomplete_title: "Salvestus on poolik",
  meeting_assistant_toast_stopped_incomplete:
    "Kogu salvestust ei õnnestunud salvestada: kettale ei mahtunud kõik. Salvestatud osa asub siin: {path}. ({error})",
  meeting_assistant_toast_error_title: "Salvestusviga",
  meeting_assistant_pause_unsupported: "See brauser ei toeta peatamist ega jätkamist",
  meeting_assistant_toast_pause_resume_failed: "Salvestuse peatamine/jätkamine ebaõnnestus",
  meeting_assistant_toast_resumed_title: "Salvestamine jätkub",
  meeting_assistant_toast_resumed_description: "Süsteemi heli salvestamine jätkub",
  meeting_assistant_toast_paused_title: "Salvestamine peatatud",
  meeting_assistant_toast_paused_description: "Süsteemi heli salvestamine on peatatud",
  meeting_assistant_caption_warning_title: "Subtiitrite hoiatus",
  meeting_assistant_caption_warning_description:
    "Salvestamine algas, kuid subtiitriteenus ei käivitunud. Saad salvestada ka ilma subtiitriteta.",
  meeting_summary_started: "Kokkuvõtte koostamine algas. Saad e-kirja, kui see valmib.",
  meeting_summary_phase_generating: "Kokkuvõtte loomine...",
  meeting_summary_phase_finalizing: "Viimistlemine...",
  meeting_summary_phase_almost_done: "Peaaegu valmis...",
  meeting_summary_completed_banner: "Kokkuvõte on valmis!",
  meeting_summary_toast_complete_title: "Kokkuvõte valmis",
  meeting_summary_toast_complete_description: "Sinu koosolekust on kokkuvõte valmis!",
  meeting_summary_toast_failed_title: "Kokkuvõtte koostamine ebaõnnestus",
  meeting_summary_failed_default: "Oih! Koosoleku kokkuvõtte koostamisel läks midagi valesti.",
  meeting_summary_notice_title: "Kokkuvõtte koostamine ebaõnnestus",
  meeting_storage_upload_failed_title: "Pilve üles laadimata",
  meeting_storage_upload_failed_saved:
    "Salvestus on salvestatud selles arvutis, mitte pilves: {path}",
  meeting_storage_upload_failed_later: "Saate selle hiljem üles laadida vaatest „{screen}”.",
  meeting_summary_uploading: "Salvestuse üleslaadimine kokkuvõtte jaoks...",
  meeting_summary_error_network_localhost_message:
    "Kokkuvõtteteenusega ei saa ühendust. Teenus võib olla ajutiselt kättesaamatu.",
  meeting_summary_error_network_localhost_suggestion:
    "Kui kasutad kohalikku serverit, veendu, et see töötab ja on kättesaadav.",
  meeting_summary_error_network_remote_message:
    "Kokkuvõtteteenusega ei saa ühendust. Kontrolli internetiühendust.",
  meeting_summary_error_network_remote_suggestion:
    "Kontrolli internetiühendust ja proovi uuesti või laadi fail käsitsi üles.",
  meeting_summary_error_auth_message: "Sinu seanss on aegunud. Jätkamiseks logi uuesti sisse.",
  meeting_summary_error_auth_suggestion:
    "Logi välja ja uuesti sisse ning proovi fail käsitsi üles laadida.",
  meeting_summary_error_file_too_large_message:
    "Salvestusfail on automaatseks üleslaadimiseks liiga suur.",
  meeting_summary_error_file_too_large_suggestion:
    "Proovi fail käsitsi üles laadida või salvesta lühem sessioon.",
  meeting_summary_error_file_too_small_sized_message:
    "Faili suurus ({size}) on liiga väike. Väikseim lubatud suurus on {minSize}.",
  meeting_summary_error_file_too_small_message:
    "Salvestusfail on liiga väike. Väikseim lubatud suurus on 500 KB.",
  meeting_summary_error_file_too_small_suggestion: "Proovi uuesti pikema salvestusega.",
  meeting_summary_error_file_empty_message: "Salvestusfail tundub tühi või rikutud.",
  meeting_summary_error_file_empty_suggestion: "Proovi uuesti salvestada.",
  meeting_summary_error_file_unsupported_message: "Salvestuse vormingut ei toetata.",
  meeting_summary_error_file_unsupported_suggestion:
    "Proovi salvestada muus vormingus (WAV või MP4).",
  meeting_summary_error_file_generic_message: "Salvestusfailiga tekkis probleem.",
  meeting_summary_error_file_generic_suggestion:
    "Proovi uuesti salvestada või laadi fail käsitsi üles.",
  meeting_summary_error_server_message: "Kokkuvõtteteenusel on probleeme. Proovi hiljem uuesti.",
  meeting_summary_error_server_suggestion:
    "Teenus võib olla ajutiselt kättesaamatu. Laadi fail käsitsi üles või proovi mõne minuti pärast uuesti.",
  meeting_summary_error_bad_request_message:
    "Päringut ei saanud töödelda. Põhjuseks võib olla vigane failivorming või puuduv teave.",
  meeting_summary_error_bad_request_suggestion:
    "Proovi fail käsitsi üles laadida või võta ühendust toega, kui probleem püsib.",
  meeting_summary_error_rate_limit_message: "Liiga palju päringuid. Oota hetk ja proovi uuesti.",
  meeting_summary_error_rate_limit_suggestion:
    "Oota mõni minut ja proovi fail käsitsi üles laadida.",
  meeting_summary_error_server_provided_fallback_message:
    "Kokkuvõtteteenusel tekkis salvestuse töötlemisel viga.",
  meeting_summary_error_server_provided_suggestion:
    "See võib olla ajutine probleem. Laadi fail käsitsi üles või võta ühendust toega, kui probleem püsib.",
  meeting_summary_error_parse_message: "Kokkuvõtteteenus andis ootamatu vastuse.",
  meeting_summary_error_parse_suggestion:
    "See võib olla ajutine probleem. Proovi fail käsitsi üles laadida.",
  meeting_summary_error_upload_failed_message:
    "Salvestuse üleslaadimine kokkuvõtte jaoks ebaõnnestus.",
  meeting_summary_error_upload_suggestion:
    "Proovi fail käsitsi üles laadida, et salvestus kaduma ei läheks.",
  meeting_summary_error_unknown_message: "Salvestuse üleslaadimisel tekkis ootamatu viga.",
  summary_error_modal_title: "Kokkuvõtte üleslaadimine ebaõnnestus",
  summary_error_modal_subtitle:
    "Sinu salvestusfail on selles arvutis alles. Saad selle käsitsi üles laadida, et see kaduma ei läheks.",
  summary_error_modal_what_happened: "Mis juhtus:",
  summary_error_modal_what_you_can_do: "Mida saad teha:",
  summary_error_modal_technical_details: "Tehnilised üksikasjad",
  summary_error_modal_copy_error: "Kopeeri vea üksikasjad lõikelauale",
  summary_error_modal_copied: "Kopeeritud!",
  summary_error_modal_file_path: "Salvestusfaili asukoht",
  summary_error_modal_copy_path: "Kopeeri asukoht lõikelauale",
  summary_error_modal_upload_manually: "Laadi käsitsi üles",
  recording_settings_title: "Salvestuse seaded",
  recording_settings_subtitle: "Seadista oma salvestuse eelistused",
  recording_settings_audio_source: "Heliallikas",
  recording_settings_audio_source_help:
    "Kõlarid või süsteemi vaikeväärtus: koosoleku heli. Mikrofon: sinu hääl.",
  recording_settings_source_system_default: "Süsteemi vaikeväärtus",
  recording_settings_source_microphone: "Mikrofon",
  recording_settings_source_speakers: "Kõlarid",
  recording_settings_source_both: "Mõlemad",
  recording_settings_video_quality: "Video kvaliteet",
  recording_settings_quality_720p: "720p HD",
  recording_settings_quality_1080p: "1080p Full HD",
  recording_settings_quality_1440p: "1440p QHD",
  recording_settings_quality_4k: "4K UHD",
  recording_settings_format: "Vorming",
  recording_settings_format_wav: "WAV",
  recording_settings_format_mp4: "MP4",
  recording_settings_noise_reduction: "Müra vähendamine",
  recording_settings_noise_reduction_help: "Vähenda salvestamise ajal taustamüra",
  recording_settings_auto_gain: "Automaatne võimendus",
  recording_settings_auto_gain_help: "Reguleeri mikrofoni helitugevust automaatselt",
  recording_settings_record_system_audio: "Salvesta süsteemi heli",
  recording_settings_record_system_audio_help: "Lisa salvestusse arvuti heli",
  virtual_audio_title: "Süsteemi heli tuleb seadistada",
  virtual_audio_intro:
    "Süsteemi heli salvestamiseks vali salvestusallikaks oma väljundseadme monitor, et arvuti esitatavad helid salvestuksid.",
  virtual_audio_linux_heading: "Seadistamine Linuxis",
  virtual_audio_step_1: "Ava töölaua heliseaded (või helitugevuse juhtimine)",
  virtual_audio_step_2:
    "Vali sisendi all allikas nimega „Monitor of“, millele järgneb sinu kõlarite või kõrvaklappide nimi",
  virtual_audio_step_3:
    "Kui monitori allikat pole loendis, näita seadetes kõiki (või virtuaalseid) seadmeid",
  virtual_audio_step_4: "Tule siia tagasi, vajuta Muuda ja vali see monitori allikas",
  virtual_audio_note: "Märkus: pärast heliseadete muutmist proovi uuesti salvestada.",
  navigation_guard_unload: "Salvestamine käib. Kas soovid kindlasti lahkuda?",
  navigation_guard_title: "Salvestamine käib. Kas lõpetada salvestamine ja lahkuda lehelt?",
  navigation_guard_stop_and_leave: "Lõpeta ja lahku",
  navigation_guard_stay: "Jää",
};
