// English: the reference catalogue. The other three follow it key for key.
export const en = {
  // shared words
  Dashboard: "Dashboard",
  recordings: "Recordings",
  integrations: "Integrations",
  close: "Close",

  common_save: "Save",
  common_saving: "Saving...",
  common_cancel: "Cancel",
  common_close: "Close",
  common_yes: "Yes",
  common_no: "No",
  common_deleting: "Deleting...",
  common_copy_to_clipboard: "Copy to clipboard",
  common_show_more_count: "Show more ({count} more)",
  common_show_less: "Show less",
  common_read_more: "Read more >",
  common_read_less: "Read less <",
  common_unknown_error: "Unknown error occurred",

  pagination_range: "{start}-{end} of {total}",
  pagination_rows_per_page: "Rows per page:",
  pagination_previous_page: "Previous page",
  pagination_next_page: "Next page",

  header_nav_dashboard: "Dashboard",
  header_nav_my_subscription: "My Subscription",
  header_nav_record_new_meeting: "Record New Meeting",
  header_nav_upload_past_meeting: "Upload Past Meeting",
  header_nav_integrations: "Integrations",
  header_nav_settings: "Settings",
  header_nav_privacy_policy: "Privacy Policy",
  header_nav_terms_of_service: "Terms of Service",
  header_nav_faq: "FAQ",
  header_recording_active: "Recording",
  header_recording_paused: "Recording paused",
  header_zoom_group_aria_label: "Zoom",
  header_zoom_out: "Zoom out",
  header_zoom_in: "Zoom in",
  header_zoom_reset: "Reset zoom",
  header_zoom_current_aria_label: "Current zoom {percent}%, click to reset to 100%",
  header_language: "Language",
  header_locale_selector_aria_label: "Select language",
  header_locale_listbox_aria_label: "Available languages",
  header_support_panel_title: "Contact Support",
  header_support_email: "Email Support",
  header_support_whatsapp: "Contact via WhatsApp",
  header_logout: "Logout",
  header_open_menu: "Open menu",
  header_close_menu: "Close menu",

  sidebar_nav_dashboard: "Dashboard",
  sidebar_nav_record_new_meeting: "Record New Meeting",
  sidebar_nav_upload_past_meeting: "Upload Past Meeting",
  sidebar_nav_integrations: "Integrations",
  sidebar_nav_analytics: "Analytics",

  iv2_sidebar_reauth_singular: "{count} integration needs to reconnect",
  iv2_sidebar_reauth_plural: "{count} integrations need to reconnect",
  iv2_sidebar_delivery_singular: "{count} has recent export errors",
  iv2_sidebar_delivery_plural: "{count} have recent export errors",

  auth_loading: "Loading...",
  auth_login_title: "LOGIN TO QUORVEL AI",
  auth_signup_title: "SIGN UP FOR QUORVEL AI",
  auth_email_placeholder: "Work email",
  auth_email_required: "Email is required",
  auth_email_invalid: "Invalid email address",
  auth_password_placeholder: "Password",
  auth_password_required: "Password is required",
  auth_password_min_length: "Password must be at least 6 characters",
  auth_confirm_password_placeholder: "Confirm password",
  auth_confirm_password_required: "Please confirm your password",
  auth_passwords_do_not_match: "Passwords do not match",
  auth_first_name_placeholder: "First name",
  auth_first_name_required: "First name is required",
  auth_first_name_min_length: "First name must be at least 2 characters",
  auth_last_name_placeholder: "Last name",
  auth_last_name_required: "Last name is required",
  auth_last_name_min_length: "Last name must be at least 2 characters",
  auth_show_password: "Show password",
  auth_hide_password: "Hide password",
  auth_continue_with_email: "CONTINUE WITH EMAIL",
  auth_signing_in: "SIGNING IN...",
  auth_signup_with_email: "SIGN UP WITH EMAIL",
  auth_signing_up: "SIGNING UP...",
  auth_or_login_with: "Or log in with",
  auth_or_signup_with: "Or sign up with",
  auth_continue_with_google: "Continue with Google",
  auth_continue_with_microsoft: "Continue with Microsoft",
  auth_continue_with_apple: "Continue with Apple",
  auth_no_account_yet: "Don't you have an account yet?",
  auth_signup_button: "SIGN UP",
  auth_already_have_account: "Do you already have an account?",
  auth_login_button: "LOG IN",
  auth_terms_intro: "By registering, you agree to our",
  auth_terms_of_service: "Terms of Service",
  auth_privacy_policy: "Privacy Policy",
  auth_agree_terms_required: "You must agree to the terms and privacy policy",

  toast_auth_login_success_title: "Login successful",
  toast_auth_login_success_description: "You are now logged in",
  toast_auth_login_failed_title: "Login failed",
  toast_auth_signup_success_title: "Sign up successful",
  toast_auth_signup_success_description: "Please check your email to verify your account",
  toast_auth_signup_failed_title: "Sign up failed",
  toast_auth_failed_title: "Authentication failed",
  toast_auth_oauth_error_message: "OAuth error: {error}",
  toast_auth_no_code_message: "No authorization code found in deep link URL",
  toast_auth_authentication_failed_message: "Authentication failed: {message}",

  error_request_timeout:
    "Request timeout: The request took longer than {timeoutSeconds} seconds to complete. Please check your internet connection and try again.",

  // upload of past meetings
  upload_error_file_not_found_title: "File Not Found",
  upload_error_file_not_found_message: "The requested file could not be found on the server.",
  upload_error_file_not_found_suggestion:
    "Please try uploading the file again. If the problem persists, the file may have been deleted or moved.",
  upload_error_folder_not_found_title: "Folder Not Found",
  upload_error_folder_not_found_message: "The requested folder could not be found.",
  upload_error_folder_not_found_suggestion:
    "Please check that the folder exists and you have access to it.",
  upload_error_recording_error_title: "Recording Creation Failed",
  upload_error_recording_error_message: "An error occurred while creating a new recording.",
  upload_error_recording_error_suggestion:
    "Please try again. If the problem persists, contact support.",
  upload_error_recording_not_found_title: "Recording Not Found",
  upload_error_recording_not_found_message: "The requested recording could not be found.",
  upload_error_recording_not_found_suggestion:
    "The recording may have been deleted or the ID is incorrect. Please check and try again.",
  upload_error_recording_access_denied_title: "Access Denied",
  upload_error_recording_access_denied_message:
    "You do not have permission to access this recording.",
  upload_error_recording_access_denied_suggestion:
    "Please check that you have the necessary permissions to access this recording.",
  upload_error_tracking_key_not_found_title: "Tracking Key Not Found",
  upload_error_tracking_key_not_found_message:
    "The tracking key for this upload could not be found.",
  upload_error_tracking_key_not_found_suggestion:
    "Please try uploading again. The upload may have expired or been cancelled.",
  upload_error_file_required_title: "File Required",
  upload_error_file_required_message:
    "A file is required for upload. Only a single file is supported.",
  upload_error_file_required_suggestion:
    "Please select a file to upload. Make sure you are uploading only one file at a time.",
  upload_error_file_format_title: "Unsupported File Format",
  upload_error_file_format_message: "Only {types} files are accepted.",
  upload_error_file_format_suggestion:
    "Please convert your file to one of the supported formats ({types}) and try again.",
  upload_error_file_size_title: "File Too Large",
  upload_error_file_size_message:
    "The file you are trying to upload exceeds the maximum allowed size of {maxSize}GB.",
  upload_error_file_size_suggestion:
    "Please try uploading a smaller file, or compress the file before uploading. The maximum file size is {maxSize}GB.",
  upload_error_invalid_drive_link_title: "Invalid Google Drive Link",
  upload_error_invalid_drive_link_message:
    "The provided Google Drive file link is invalid or inaccessible.",
  upload_error_invalid_drive_link_suggestion_link:
    "Please check that the Google Drive link is correct, publicly accessible, and the file exists. Make sure the link is a direct download link or a shareable link with proper permissions.",
  upload_error_invalid_drive_link_suggestion_file:
    "Please verify the Google Drive link and ensure it is publicly accessible or has the correct sharing permissions.",
  upload_error_unsupported_language_title: "Unsupported Language",
  upload_error_unsupported_language_message:
    "The target language is not supported for translation.",
  upload_error_unsupported_language_suggestion:
    "Please select a different target language that is supported by the translation service.",
  upload_error_user_data_error_title: "Data Deletion Error",
  upload_error_user_data_error_message: "An error occurred while deleting user data.",
  upload_error_user_data_error_suggestion:
    "Please try again. If the problem persists, contact support.",
  upload_failure_timeout_title: "Upload Timed Out",
  upload_failure_timeout_message:
    "The file could not be sent within 30 minutes, so the upload was stopped.",
  upload_failure_timeout_suggestion:
    "Please check your internet connection and try again, or upload a smaller file.",
  upload_failure_outcome_unknown_title: "Upload Outcome Unknown",
  upload_failure_outcome_unknown_message:
    "Your upload was sent, but the server did not answer in time, so we cannot tell whether it was accepted.",
  upload_failure_outcome_unknown_suggestion:
    "If the recording does not appear on your dashboard soon, please upload it again.",
  upload_failure_network_title: "Connection Error",
  upload_failure_network_message:
    "Unable to connect to the server. Please check your internet connection.",
  upload_failure_network_suggestion:
    "Please check your internet connection and try again. If the problem persists, the server may be temporarily unavailable.",
  upload_failure_authentication_title: "Authentication Error",
  upload_failure_authentication_message:
    "Your session has expired or you don't have permission to perform this action.",
  upload_failure_authentication_suggestion:
    "Please log out and log back in, then try uploading again.",
  upload_failure_file_size_title: "File Too Large",
  upload_failure_file_size_message:
    "The file you're trying to upload exceeds the maximum allowed size.",
  upload_failure_file_size_suggestion:
    "Please try uploading a smaller file, or compress the file before uploading.",
  upload_failure_file_format_title: "Unsupported File Format",
  upload_failure_file_format_message:
    "The file format is not supported. Please upload a supported audio or video file.",
  upload_failure_file_format_suggestion:
    "Supported formats: {formats}. Please convert your file to one of these formats and try again.",
  upload_failure_file_corrupted_title: "Invalid File",
  upload_failure_file_corrupted_message: "The file appears to be corrupted, empty, or invalid.",
  upload_failure_file_corrupted_suggestion:
    "Please try uploading a different file, or re-record the file if possible.",
  upload_failure_rate_limit_title: "Too Many Requests",
  upload_failure_rate_limit_message:
    "You've made too many requests. Please wait a moment before trying again.",
  upload_failure_rate_limit_suggestion:
    "Please wait a few minutes and try again. If you need to upload multiple files, please do so one at a time.",
  upload_failure_server_error_title: "Server Error",
  upload_failure_server_error_message: "The server is experiencing issues. Please try again later.",
  upload_failure_server_error_suggestion:
    "This is a temporary issue on our end. Please wait a few minutes and try again. If the problem persists, please contact support.",
  upload_failure_invalid_url_title: "Invalid or Inaccessible URL",
  upload_failure_invalid_url_message:
    "The provided URL is invalid, inaccessible, or the file cannot be downloaded.",
  upload_failure_invalid_url_suggestion:
    "Please check that the URL is correct and publicly accessible. Make sure the file is not behind authentication or requires special permissions.",
  upload_failure_invalid_request_title: "Invalid Request",
  upload_failure_invalid_request_message:
    "The request could not be processed. Please check your file or URL and try again.",
  upload_failure_invalid_request_suggestion:
    "Please verify that your file is valid and in a supported format, or that your URL is correct and accessible.",
  upload_failure_generic_title: "Upload Failed",
  upload_failure_generic_message_file: "Failed to upload the file. Please try again.",
  upload_failure_generic_message_link: "Failed to process the link. Please try again.",
  upload_failure_generic_suggestion:
    "Please check your internet connection and try again. If the problem persists, please contact support.",
  upload_toast_file_accepted_title: "File uploaded",
  upload_toast_link_accepted_title: "Link submitted",
  upload_toast_accepted_description:
    "Your summary is being processed. You'll see the recording on your dashboard within a few seconds.",
  upload_toast_untracked_description:
    "The summary service received your upload. The recording will appear on your dashboard once it has been processed.",
  upload_toast_failed_title: "Upload failed",
  upload_toast_failed_file: "Failed to upload file",
  upload_toast_failed_link: "Failed to upload file from URL",
  upload_toast_summary_completed_title: "Summary completed",
  upload_toast_summary_completed_description:
    "Your summary has been completed. Please check your email for the summary.",
  upload_toast_summary_failed_title: "Summary failed",
  upload_toast_summary_failed_description:
    "Oops! Something went wrong while summarizing your file. Please try again.",
  upload_toast_summary_not_found_title: "Summary not found",
  upload_toast_summary_not_found_description:
    "The summary service no longer knows this upload. Please check your dashboard, or upload the file again.",
  upload_toast_summary_unfinished_title: "Still summarizing",
  upload_toast_summary_unfinished_description:
    "This summary is taking longer than usual. You'll receive an email when it is completed.",
  // upload screen and its leave guard
  upload_page_title: "Upload Past Meeting",
  upload_page_intro: "Drop or select a file from your computer",
  upload_drop_label: "Drop files here or click to browse your computer",
  upload_summarize: "Summarize Meeting",
  upload_summarizing: "Summarizing...",
  upload_delete_file: "Delete",
  upload_or: "or",
  upload_link_heading: "Upload already recorded meeting (audio/video)",
  upload_link_hint: "Any link starts with https://: Eg. Google Drive, Microsoft OneDrive...",
  upload_link_placeholder: "https://example.com/recordings/meeting.mp4",
  upload_link_send: "Upload from URL",
  upload_progress_uploading: "Uploading {percent}%",
  upload_progress_processing: "Processing your recording…",
  upload_keep_open:
    "Please keep this window open until the upload completes — navigating away will cancel the upload.",
  upload_placeholder_title: "Uploading recording…",
  upload_toast_invalid_type_title: "Invalid file type",
  upload_toast_invalid_type_description:
    "Please upload a file with one of these formats: {formats}",
  upload_toast_no_file_title: "No file selected",
  upload_toast_no_file_description: "Please select a file to upload",
  upload_toast_too_small_title: "File Too Small",
  upload_toast_too_small_description:
    "The file size ({size}) is too small. Minimum file size is {min}.",
  upload_toast_uploading_file_title: "Uploading file...",
  upload_toast_uploading_file_description: "Please wait while we upload your file...",
  upload_toast_url_required_title: "URL required",
  upload_toast_url_required_description: "Please enter a valid URL",
  upload_toast_url_invalid_title: "Invalid URL",
  upload_toast_url_invalid_description: "URL must start with https://",
  upload_toast_uploading_link_title: "Uploading link...",
  upload_toast_uploading_link_description: "Please wait while we process your link...",
  upload_leave_unload:
    "You are currently uploading a file. Navigating away will cancel the upload. Are you sure you want to leave?",
  upload_leave_title: "Upload in progress",
  upload_leave_description:
    "Your file is currently being uploaded and processed. Navigating to another page will cancel the upload and you will lose your progress.",
  upload_leave_navigate_away: "Navigate away",
  upload_leave_stay: "Stay on this page",

  // recordings library: list rows and the recording update
  recording_untitled: "Untitled Recording",
  toast_recording_update_success_title: "Recording updated successfully",
  toast_recording_update_success_description: "Recording has been updated successfully",
  toast_recording_update_failed_title: "Failed to update recording",
  toast_recording_update_failed_fallback: "Failed to update recording",

  // folders and tags
  toast_folder_created_title: "Folder created",
  toast_folder_created_description: "Folder has been created.",
  toast_folder_create_failed_title: "Failed to create folder",
  toast_folder_renamed_title: "Folder renamed",
  toast_folder_renamed_description: "Folder name has been updated.",
  toast_folder_rename_failed_title: "Failed to rename folder",
  toast_folder_deleted_title: "Folder deleted",
  toast_folder_deleted_description: "The folder has been removed.",
  toast_folder_delete_failed_title: "Failed to delete folder",
  toast_folder_assigned_title: "Assigned to folder",
  toast_folder_assigned_description: "Recording has been added to the folder.",
  toast_folder_assign_failed_title: "Failed to assign",
  toast_folder_removed_title: "Removed from folder",
  toast_folder_removed_description: "Recording has been removed from the folder.",
  toast_folder_remove_failed_title: "Failed to remove",
  toast_tag_create_failed_title: "Failed to create tag",
  toast_tag_updated_title: "Tag updated",
  toast_tag_updated_description: "Tag has been renamed successfully.",
  toast_tag_update_failed_title: "Failed to update tag",
  toast_tag_delete_failed_title: "Failed to delete tag",
  toast_tag_added_title: "Tag added",
  toast_tag_added_description: "Tag has been added to the recording.",
  toast_tag_changed_title: "Tag updated",
  toast_tag_changed_description: "Tag has been updated on the recording.",
  toast_tag_add_failed_title: "Failed to add tag",
  toast_tag_removed_title: "Tag removed",
  toast_tag_removed_description: "Tag has been removed from the recording.",
  toast_tag_remove_failed_title: "Failed to remove tag",
  toast_tag_name_exists_title: "Tag name already exists",
  toast_tag_name_exists_description: "Choose a different name for this tag.",
  toast_tag_already_on_recording_title: "Tag already exists",
  toast_tag_already_on_recording_description: "This recording already has that tag.",

  // folders and tags: chips, tag row, dialogs and the tags settings section
  rename_folder_title: "Rename folder",
  rename_folder_close: "Close rename folder modal",
  rename_folder_label: "Folder name",
  rename_tag_title: "Rename tag",
  rename_tag_close: "Close rename tag modal",
  rename_tag_label: "Tag name",
  rename_submit: "Rename",
  rename_submitting: "Renaming...",
  delete_tag_title: 'Delete tag "{name}"?',
  delete_tag_from_recording: "This will remove the tag from this recording.",
  delete_tag_everywhere: "This will delete the tag and remove it from every recording.",
  delete_tag_confirm: "Delete",
  folder_actions: "Folder actions",
  folder_action_rename: "Rename",
  folder_action_change: "Change Folder",
  folder_action_delete: "Delete",
  tag_actions: "Tag actions for {name}",
  tag_action_rename: "Rename",
  tag_action_delete: "Delete",
  tag_show_more_title_one: "{count} more tag",
  tag_show_more_title_other: "{count} more tags",
  tag_show_more_label_one: "Show {count} more tag",
  tag_show_more_label_other: "Show {count} more tags",
  tag_create: "Create tag",
  add_tag_title: "Add tag",
  add_tag_close: "Close add tag modal",
  add_tag_applying: "Applying...",
  add_tag_none: "No existing tags available yet.",
  add_tag_create_new: "Create New Tag",
  add_tag_back: "← Back to existing tags",
  add_tag_name_label: "Tag name",
  add_tag_name_placeholder: "Enter tag name...",
  add_tag_submit: "Create Tag",
  add_tag_submitting: "Creating...",
  add_tag_action_edit: "Edit",
  add_tag_action_delete: "Delete",
  tag_settings_title: "Tags",
  tag_settings_description:
    "Manage every tag you've used across your recordings. Renaming or recolouring a tag updates it on every recording it's attached to. Deleting removes it from every recording.",
  tag_settings_loading: "Loading tags…",
  tag_settings_load_failed: "Failed to load tags: {message}",
  tag_settings_empty_title: "No tags yet",
  tag_settings_empty_description:
    "Create tags on a recording's detail page; they'll show up here for management.",
  tag_settings_colour_label: "Change colour for {name}",
  tag_settings_colour_title: "Change colour",
  tag_settings_rename_label: "Rename {name}",
  tag_settings_rename_title: "Rename",
  tag_settings_delete_label: "Delete {name}",
  tag_settings_delete_title: "Delete",
  tag_settings_colours: "Tag colour",

  // recording, meeting screen and summary follow-up
  meeting_assistant_error_device_not_found:
    "System audio device not found. Please check your audio device configuration.",
  meeting_assistant_error_recording_start_failed_details: "Failed to start recording: {details}",
  meeting_assistant_error_recording_start_failed:
    "Failed to start recording. Please check your audio device and try again.",
  meeting_assistant_error_recording_stop_failed:
    "Failed to stop recording. The recording may have been interrupted.",
  meeting_assistant_error_unknown_with_details:
    "An unknown error occurred during recording: {details}",
  meeting_assistant_error_unknown: "An unknown error occurred during recording.",
  meeting_assistant_error_no_display_source:
    "No screen can be captured on this desktop (no screen-sharing service is available). You can record the meeting's audio instead.",
  meeting_assistant_record_audio_only: "Record audio only",
  media_recorder_mic_unavailable_title: "Microphone not available",
  media_recorder_mic_unavailable_description:
    "Your microphone cannot be accessed. Your voice will not be captured in the recording.",
  media_recorder_mic_switch_failed_title: "Microphone switch failed",
  media_recorder_mic_switch_failed_description:
    "Could not switch to the selected microphone while recording.",
  media_recorder_mic_silent_title: "No microphone input detected",
  media_recorder_mic_silent_description:
    "Your microphone appears silent or misconfigured. Your voice may not be captured in this recording.",
  media_recorder_saved_by_dialog_title: "Recording saved where you chose",
  media_recorder_saved_by_dialog_description:
    "The recordings folder could not be written, so the recording was saved through the save dialog. It was not uploaded.",
  media_recorder_combine_failed_title: "Recording saved, not uploaded",
  media_recorder_combine_failed_description:
    "The recording could not be converted and was not uploaded. It is saved at {path}. ({error})",
  media_recorder_save_failed_description:
    "Not all of the recording could be written. What was recorded up to the fault is kept at {path}.",
  media_recorder_ended_title: "Screen sharing ended",
  media_recorder_ended_description: "The recording was stopped and saved.",
  media_recorder_core_ended_title: "Screen recording ended by itself",
  media_recorder_core_ended_description:
    "The screen recorder stopped ({reason}). The recording up to that moment is saved at {path}.",
  unsent_recording_title: "A recording was never uploaded",
  unsent_recording_description:
    "The program ended while {file} was recording. It is kept in {folder} and was never uploaded.",
  unsent_recording_upload: "Upload",
  unsent_recording_uploading: "Uploading {file} for its summary...",
  unsent_recording_upload_failed: "{file} could not be uploaded: {error}",
  meeting_assistant_title: "Quorvel AI Meeting Assistant",
  meeting_assistant_minimise: "Minimise",
  meeting_assistant_expand: "Expand",
  meeting_assistant_settings: "Recording settings",
  meeting_assistant_status_stopping: "Stopping...",
  meeting_assistant_status_paused: "Paused",
  meeting_assistant_status_recording: "Recording",
  meeting_assistant_status_ready: "Ready",
  meeting_assistant_pause: "PAUSE",
  meeting_assistant_resume: "RESUME",
  meeting_assistant_stop: "STOP",
  meeting_assistant_start: "START",
  meeting_assistant_stopping: "STOPPING...",
  meeting_assistant_starting: "STARTING...",
  meeting_assistant_device_default_input: "Default microphone",
  meeting_assistant_device_change: "Change",
  meeting_assistant_device_selected: "Selected",
  meeting_assistant_setup_instructions: "Setup Instructions",
  meeting_assistant_toast_started_title: "Recording Started",
  meeting_assistant_toast_video_started: "Video recording started with {format} format",
  meeting_assistant_toast_audio_started: "Audio recording started with {format} format",
  meeting_assistant_toast_stopped_title: "Recording Stopped",
  meeting_assistant_toast_stopped_uploading:
    "Recording saved. Time duration: {duration}. File: {path}. Uploading it for its summary...",
  meeting_assistant_toast_stopped_uploaded:
    "Recording saved. Time duration: {duration}. File: {path}. Uploaded: its summary is on its way.",
  meeting_assistant_toast_stopped_upload_failed:
    "Recording saved. Time duration: {duration}. File: {path}. The upload failed; the file stays there. You can upload it later on the {screen} screen.",
  meeting_assistant_toast_stopped_not_uploaded:
    "Recording saved. Time duration: {duration}. File: {path}. It was not uploaded. You can upload it later on the {screen} screen.",
  meeting_assistant_toast_stopped_incomplete_title: "Recording incomplete",
  meeting_assistant_toast_stopped_incomplete:
    "Not all of the recording could be saved: the disk did not take all of it. What was saved is at {path}. ({error})",
  meeting_assistant_toast_error_title: "Recording Error",
  meeting_assistant_pause_unsupported:
    "Pause/resume functionality is not supported by this browser",
  meeting_assistant_toast_pause_resume_failed: "Failed to pause/resume recording",
  meeting_assistant_toast_resumed_title: "Recording Resumed",
  meeting_assistant_toast_resumed_description: "System audio recording has been resumed",
  meeting_assistant_toast_paused_title: "Recording Paused",
  meeting_assistant_toast_paused_description: "System audio recording has been paused",
  meeting_assistant_caption_warning_title: "Caption Warning",
  meeting_assistant_caption_warning_description:
    "Recording started but caption service failed to start. You can still record without captions.",
  meeting_assistant_audio_warning_microphone_changed: "Microphone now records from {device}",
  meeting_assistant_audio_warning_microphone_changed_unnamed:
    "Microphone now records from another device",
  meeting_assistant_audio_warning_microphone_lost:
    "Microphone lost: recording silence until a microphone is connected",
  meeting_assistant_audio_warning_microphone_back: "Microphone back: {device}",
  meeting_assistant_audio_warning_microphone_back_unnamed: "Microphone back",
  meeting_assistant_audio_warning_system_changed: "System sound now records from {device}",
  meeting_assistant_audio_warning_system_changed_unnamed:
    "System sound now records from another output",
  meeting_assistant_audio_warning_system_lost:
    "System sound lost: recording silence until a sound output is connected",
  meeting_assistant_audio_warning_system_back: "System sound back: {device}",
  meeting_assistant_audio_warning_system_back_unnamed: "System sound back",
  meeting_summary_started: "Summarization has started. You'll receive an email when it's complete.",
  meeting_summary_phase_generating: "Generating summary...",
  meeting_summary_phase_finalizing: "Finalizing...",
  meeting_summary_phase_almost_done: "Almost done...",
  meeting_summary_completed_banner: "Summary completed successfully!",
  meeting_summary_toast_complete_title: "Summary Complete",
  meeting_summary_toast_complete_description: "Your meeting has been successfully summarized!",
  meeting_summary_toast_failed_title: "Summarization Failed",
  meeting_summary_failed_default: "Oops! Something went wrong while summarizing your meeting.",
  meeting_summary_notice_title: "Summarization failed",
  meeting_storage_upload_failed_title: "Not uploaded to the cloud",
  meeting_storage_upload_failed_saved:
    "The recording is saved on this computer, not in the cloud: {path}",
  meeting_storage_upload_failed_later: "You can upload it later from the {screen} screen.",
  meeting_summary_uploading: "Uploading the recording for its summary...",
  meeting_summary_error_network_localhost_message:
    "Unable to connect to the summary service. The service may be temporarily unavailable.",
  meeting_summary_error_network_localhost_suggestion:
    "If you're running a local server, make sure it's started and accessible.",
  meeting_summary_error_network_remote_message:
    "Unable to connect to the summary service. Please check your internet connection.",
  meeting_summary_error_network_remote_suggestion:
    "Please check your internet connection and try again, or upload the file manually.",
  meeting_summary_error_auth_message: "Your session has expired. Please log in again to continue.",
  meeting_summary_error_auth_suggestion:
    "Please log out and log back in, then try uploading the file manually.",
  meeting_summary_error_file_too_large_message:
    "The recording file is too large to upload automatically.",
  meeting_summary_error_file_too_large_suggestion:
    "Please try uploading the file manually, or record a shorter session.",
  meeting_summary_error_file_too_small_sized_message:
    "The file size ({size}) is too small. Minimum file size is {minSize}.",
  meeting_summary_error_file_too_small_message:
    "The recording file is too small. Minimum file size is 500KB.",
  meeting_summary_error_file_too_small_suggestion:
    "Please try recording again with a longer duration.",
  meeting_summary_error_file_empty_message: "The recording file appears to be empty or corrupted.",
  meeting_summary_error_file_empty_suggestion: "Please try recording again.",
  meeting_summary_error_file_unsupported_message: "The recording format is not supported.",
  meeting_summary_error_file_unsupported_suggestion:
    "Please try recording in a different format (WAV or MP4).",
  meeting_summary_error_file_generic_message: "There was an issue with the recording file.",
  meeting_summary_error_file_generic_suggestion:
    "Please try recording again or upload the file manually.",
  meeting_summary_error_server_message:
    "The summary service is experiencing issues. Please try again later.",
  meeting_summary_error_server_suggestion:
    "The service may be temporarily unavailable. Please try uploading the file manually or wait a few minutes and try again.",
  meeting_summary_error_bad_request_message:
    "The request could not be processed. This may be due to an invalid file format or missing information.",
  meeting_summary_error_bad_request_suggestion:
    "Please try uploading the file manually or contact support if the issue persists.",
  meeting_summary_error_rate_limit_message:
    "Too many requests. Please wait a moment before trying again.",
  meeting_summary_error_rate_limit_suggestion:
    "Please wait a few minutes and try uploading the file manually.",
  meeting_summary_error_server_provided_fallback_message:
    "The summary service encountered an error while processing your recording.",
  meeting_summary_error_server_provided_suggestion:
    "This may be a temporary issue. Please try uploading the file manually or contact support if the problem persists.",
  meeting_summary_error_parse_message: "The summary service returned an unexpected response.",
  meeting_summary_error_parse_suggestion:
    "This may be a temporary issue. Please try uploading the file manually.",
  meeting_summary_error_upload_failed_message: "Failed to upload the recording for summarization.",
  meeting_summary_error_upload_suggestion:
    "Please try uploading the file manually to ensure your recording is not lost.",
  meeting_summary_error_unknown_message:
    "An unexpected error occurred while uploading the recording.",
  summary_error_modal_title: "Summary Upload Failed",
  summary_error_modal_subtitle:
    "Your recording file is safe and saved locally. You can manually upload it to ensure it's not lost.",
  summary_error_modal_what_happened: "What happened:",
  summary_error_modal_what_you_can_do: "What you can do:",
  summary_error_modal_technical_details: "Technical Details",
  summary_error_modal_copy_error: "Copy error details to clipboard",
  summary_error_modal_copied: "Copied!",
  summary_error_modal_file_path: "Recording File Path",
  summary_error_modal_copy_path: "Copy path to clipboard",
  summary_error_modal_upload_manually: "Upload Manually",
  recording_settings_title: "Recording Settings",
  recording_settings_subtitle: "Configure your recording preferences",
  recording_settings_audio_source: "Audio Source",
  recording_settings_audio_source_help:
    "Speakers or System Default: meeting/remote audio. Microphone: your voice.",
  recording_settings_source_system_default: "System Default",
  recording_settings_source_microphone: "Microphone",
  recording_settings_source_speakers: "Speakers",
  recording_settings_source_both: "Both",
  recording_settings_video_quality: "Video Quality",
  recording_settings_quality_720p: "720p HD",
  recording_settings_quality_1080p: "1080p Full HD",
  recording_settings_quality_1440p: "1440p QHD",
  recording_settings_quality_4k: "4K UHD",
  recording_settings_format: "Format",
  recording_settings_format_wav: "WAV",
  recording_settings_format_mp4: "MP4",
  recording_settings_noise_reduction: "Noise Reduction",
  recording_settings_noise_reduction_help: "Reduce background noise during recording",
  recording_settings_auto_gain: "Auto Gain Control",
  recording_settings_auto_gain_help: "Automatically adjust microphone volume",
  recording_settings_record_system_audio: "Record System Audio",
  recording_settings_record_system_audio_help: "Include computer audio in recording",
  recording_settings_live_captions: "Live Captions",
  recording_settings_live_captions_help:
    "Show a live transcript and its translation during screen recordings, saved beside the recording",
  recording_settings_live_captions_audio_only: "Available for screen recordings (MP4) only",
  virtual_audio_title: "System Audio Setup Required",
  virtual_audio_intro:
    "To record system audio, choose the monitor of your output device as a recording source, so that the sounds your computer plays can be captured.",
  virtual_audio_linux_heading: "Linux Setup",
  virtual_audio_step_1: "Open the Sound settings of your desktop (or the volume control)",
  virtual_audio_step_2:
    "Under Input, pick the source named “Monitor of” followed by your speakers or headphones",
  virtual_audio_step_3:
    "If no monitor source is listed, show all devices (or virtual devices) in the settings",
  virtual_audio_step_4: "Come back here, press Change and choose that monitor source",
  virtual_audio_note: "Note: After changing the sound settings, try recording again.",
  navigation_guard_unload: "You have an active recording. Are you sure you want to leave?",
  navigation_guard_title: "You have an active recording. Stop recording and leave this page?",
  navigation_guard_stop_and_leave: "Stop & Leave",
  navigation_guard_stay: "Stay",
  // dashboard: header, rows, status banners, folder layout and folder dialogs
  dashboard_folders_title: "Folders",
  dashboard_create_folder: "Create folder",
  dashboard_tabs_label: "Recordings",
  dashboard_tab_all: "All",
  dashboard_tab_mine: "Mine",
  dashboard_tab_shared: "Shared with me",
  dashboard_sort_by: "Sort By: {sort}",
  dashboard_sort_newest: "Newest",
  dashboard_sort_oldest: "Oldest",
  dashboard_sort_name: "Name",
  dashboard_layout_list: "List layout",
  dashboard_layout_grid: "Grid layout",
  dashboard_layout_folder: "Folder layout",
  dashboard_refresh_title: "Refresh",
  dashboard_refresh_label: "Refresh recordings",
  dashboard_search_placeholder: "Search...",
  dashboard_column_when: "When",
  dashboard_column_meeting: "Meeting & Summary",
  dashboard_column_folder: "Folder",
  dashboard_column_participants: "Participants",
  dashboard_loading: "Loading recordings...",
  dashboard_list_failed: "Your recordings could not be loaded.",
  dashboard_list_retry: "Try again",
  dashboard_open_details: "Open details",
  dashboard_empty_heading: "Welcome! 🌟",
  dashboard_empty_no_meetings: "You haven't recorded any meetings yet.",
  dashboard_empty_instruction:
    'Click "Record New Meeting" to capture your first one, or upload an existing audio or video file to get started.',
  dashboard_empty_record: "RECORD NEW MEETING",
  dashboard_empty_upload: "UPLOAD PAST MEETING",
  dashboard_search_no_match: "No meetings match your search.",
  dashboard_search_clear: "Clear search",
  recording_status_in_progress: "In progress",
  recording_status_summarizing: "Summarizing your meeting...",
  recording_status_summarizing_detail: "You'll see notes and speakers here in a few moments.",
  recording_status_failed: "Summary failed",
  recording_status_failed_title: "Unable to summarize meeting",
  recording_status_failed_detail: "Something went wrong during summarization. Please try again.",
  recording_retry: "Retry",
  toast_recording_retry_started_title: "Retry started",
  toast_recording_retry_failed_title: "Status check failed",
  toast_recording_retry_failed_fallback: "Summarization failed",
  recording_meeting_count_one: "{count} meeting",
  recording_meeting_count_other: "{count} meetings",
  dashboard_folder_uncategorized: "Uncategorized",
  dashboard_folder_collapse: "Collapse section {name}",
  dashboard_folder_expand: "Expand section {name}",
  dashboard_folder_actions: "Open actions for {name}",
  dashboard_folder_rename: "Rename",
  dashboard_folder_delete: "Delete",
  dashboard_folder_chip_fallback: "Folder",
  delete_folder_title: 'Delete folder "{name}"?',
  delete_folder_description:
    "This will permanently delete the folder. Meetings inside will not be deleted, but they will no longer be grouped.",
  delete_folder_confirm: "Delete",
  create_folder_title: "Your organization superpower starts with a Folder 💪",
  create_folder_name_label: "Folder's name",
  create_folder_name_placeholder: "Enter folder name",
  create_folder_name_required: "Folder name is required",
  create_folder_name_blank: "Folder name cannot be empty",
  create_folder_name_too_long_one: "Max {count} character",
  create_folder_name_too_long_other: "Max {count} characters",
  create_folder_cancel: "CANCEL",
  create_folder_add: "ADD",
  create_folder_adding: "ADDING...",
  folders_picker_title: "Select a folder to add this meeting to:",
  folders_picker_loading: "Loading folders...",
  folders_picker_failed: "Failed to load folders",
  folders_picker_cancel: "CANCEL",
  folders_picker_create: "CREATE NEW FOLDER",
  // analytics screen
  analytics_page_title: "Your Insights",
  analytics_page_subtitle:
    "How you're using QAI — meetings processed, action items captured, and your plan limits.",
  analytics_unavailable: "Unavailable",
  analytics_error_not_configured: "Insights service is not configured. Please contact support.",
  analytics_error_load_insights: "Failed to load insights",
  analytics_error_load_usage: "Failed to load usage",
  analytics_plan_title: "Plan & Usage",
  analytics_plan_resets: "resets {date}",
  analytics_plan_cancels: "cancels at period end",
  analytics_usage_connectors: "Connectors enabled",
  analytics_usage_meetings: "Meetings this period",
  analytics_usage_elapsed: "{pct}% of period elapsed",
  analytics_usage_elapsed_exhaustion: "{pct}% of period elapsed · {exhaustion}",
  analytics_exhaustion_within_limit: "on pace to stay within limit",
  analytics_exhaustion_today: "limit reached today at this pace",
  analytics_exhaustion_days_one: "at this pace, limit hits in ~{count} day",
  analytics_exhaustion_days_other: "at this pace, limit hits in ~{count} days",
  analytics_first_run_tier1_title: "Your insights start here",
  analytics_first_run_tier1_body:
    "Record your first meeting or connect a calendar, and QAI will start tracking the trends you'll see on this page — meetings per week, action items, top collaborators, and more.",
  analytics_first_run_tier2_title: "Looks like you haven't started yet",
  analytics_first_run_tier2_body:
    "QAI is most useful once it's processed a few meetings. Try uploading an existing recording, or connect a calendar so future meetings are captured automatically.",
  analytics_first_run_tier3_title: "Nothing tracked yet",
  analytics_first_run_tier3_body:
    "Record a meeting or connect a calendar — that's all QAI needs to start filling this page in.",
  analytics_first_run_upload: "Upload a recording",
  analytics_first_run_connect_calendar: "Connect a calendar",
  analytics_first_run_dismiss: "Dismiss",
  analytics_first_run_preview_heading: "What you'll see here",
  analytics_first_run_preview_hours_title: "Hours covered",
  analytics_first_run_preview_hours_body: "Track how much recorded time QAI is processing for you.",
  analytics_first_run_preview_cadence_title: "Cadence",
  analytics_first_run_preview_cadence_body: "Watch your meeting volume trend week-over-week.",
  analytics_first_run_preview_collaborators_title: "Top collaborators",
  analytics_first_run_preview_collaborators_body: "See who shows up in your meetings most often.",
  analytics_first_run_preview_action_items_title: "Action items",
  analytics_first_run_preview_action_items_body: "Find what got assigned, and how often.",
  analytics_glance_title: "At a glance",
  analytics_glance_hours_label: "Hours covered (last 30d)",
  analytics_glance_hours_empty: "no duration data yet — populated as new meetings come in",
  analytics_glance_hours_detail_one: "{total} h all-time · across {count} recording",
  analytics_glance_hours_detail_other: "{total} h all-time · across {count} recordings",
  analytics_glance_meetings_label: "Meetings (last 30d)",
  analytics_glance_meetings_delta: "{sign}{delta}% vs last week",
  analytics_glance_meetings_detail: "{total} all-time · {avg}/week avg",
  analytics_glance_action_items_label: "Action items",
  analytics_glance_action_items_detail: "{avg} per meeting · {pct}% of meetings",
  analytics_glance_streak_label: "Current streak",
  analytics_glance_best_streak_one: "best ever: {count} week",
  analytics_glance_best_streak_other: "best ever: {count} weeks",
  analytics_transcribed_intro: "QAI has transcribed roughly",
  analytics_transcribed_words_one: "{count} word",
  analytics_transcribed_words_other: "{count} words",
  analytics_transcribed_middle: "for you — about",
  analytics_transcribed_pages_one: "{count} page",
  analytics_transcribed_pages_other: "{count} pages",
  analytics_transcribed_outro: "of notes you didn't have to write.",
  analytics_days_with_qai_one: "You've been with QAI for {count} day.",
  analytics_days_with_qai_other: "You've been with QAI for {count} days.",
  analytics_best_week_one: "Best week so far: {count} meeting on {date}.",
  analytics_best_week_other: "Best week so far: {count} meetings on {date}.",
  analytics_languages_handled: "Languages handled:",
  analytics_cadence_title: "Cadence",
  analytics_cadence_subtitle_one: "Meetings per week, last {count} week.",
  analytics_cadence_subtitle_other: "Meetings per week, last {count} weeks.",
  analytics_cadence_point_one: "{date}: {count} meeting",
  analytics_cadence_point_other: "{date}: {count} meetings",
  analytics_heatmap_title: "When you meet",
  analytics_heatmap_subtitle: "Meeting density by day-of-week and hour. Darker = more meetings.",
  analytics_heatmap_day_sun: "Sun",
  analytics_heatmap_day_mon: "Mon",
  analytics_heatmap_day_tue: "Tue",
  analytics_heatmap_day_wed: "Wed",
  analytics_heatmap_day_thu: "Thu",
  analytics_heatmap_day_fri: "Fri",
  analytics_heatmap_day_sat: "Sat",
  analytics_heatmap_cell_one: "{day} {hour}:00 — {count} meeting",
  analytics_heatmap_cell_other: "{day} {hour}:00 — {count} meetings",
  analytics_sources_title: "Meetings by source",
  analytics_sources_empty: "No meetings recorded in this range yet.",
  analytics_collaborators_title: "Top collaborators",
  analytics_collaborators_meetings_one: "{count} meeting",
  analytics_collaborators_meetings_other: "{count} meetings",
  analytics_collaborators_empty:
    "No collaborators detected yet — QAI extracts these from meeting participants.",
  analytics_tags_title: "Top tags",
  analytics_tags_empty: "No tags applied yet.",
  analytics_folders_title: "Folder distribution",
  analytics_folders_empty: "Recordings haven't been organized into folders yet.",
  analytics_topics_title: "Recurring topics",
  analytics_topics_empty: "Not enough summaries yet to detect repeating themes.",
  analytics_source_rate_title: "Action items per meeting, by source",
  analytics_source_rate_column_source: "Source",
  analytics_source_rate_column_meetings: "Meetings",
  analytics_source_rate_column_action_items: "AIs",
  analytics_source_rate_column_average: "Avg/meeting",
  analytics_source_rate_empty: "Need more meetings across sources to compare.",
  analytics_shares_title: "Integration shares",
  analytics_shares_count_one: "{count} share this range",
  analytics_shares_count_other: "{count} shares this range",
  analytics_shares_empty:
    "You haven't shared a summary to an integration yet. Set one up in Integrations.",
  analytics_shares_avg_time: "Avg time from meeting to first share:",
  analytics_recommendations_title: "Connectors you might add",
  analytics_recommendations_users_one: "{count} user has it",
  analytics_recommendations_users_other: "{count} users have it",
  analytics_recommendations_empty:
    "Nothing to suggest yet. Browse Integrations to see what QAI can plug into.",
  analytics_source_upload: "Upload",
  analytics_source_meeting: "Meeting",
  analytics_source_other: "Other",

  // live caption and translation panels of the meeting screen
  caption_panel_title: "Live Caption",
  caption_connecting: "Connecting to caption service…",
  caption_reconnecting: "Reconnecting…",
  caption_unavailable: "Captions unavailable",
  caption_listening: "Listening for audio…",
  caption_ended: "Live captions ended",
  toast_caption_error_title: "Live Caption Error",
  toast_caption_error_description: "Failed to connect to caption service",
  toast_caption_reconnecting_title: "Reconnecting live captions",
  toast_caption_reconnecting_description:
    "Updating translation language. Captions will resume shortly.",
  translation_panel_title: "Live Translation",
  translation_choose_language: "Choose your language...",
  translation_clear_language: "Clear translation language",
  translation_waiting: "Waiting for captions to translate...",
  toast_translation_error_title: "Translation Error",
  toast_translation_error_description:
    "Could not update live translation language. Please try again.",
  // settings screen and subscription view
  settings_sidebar_my_account: "My account",
  settings_sidebar_privacy_security: "Privacy & security",
  settings_sidebar_notifications: "Notifications",
  settings_sidebar_tags: "Tags",
  settings_sidebar_appearance: "Appearance",
  settings_sidebar_about: "About",
  settings_account_title: "My account",
  settings_account_personal_info_heading: "Personal Information",
  settings_account_edit_aria_label: "Edit personal information",
  settings_account_edit_title: "Edit",
  settings_account_first_name_label: "First name",
  settings_account_last_name_label: "Last name",
  settings_account_email_label: "Email",
  settings_account_validation_first_name_max: "First name must be less than 100 characters",
  settings_account_validation_last_name_max: "Last name must be less than 100 characters",
  settings_account_save: "Save",
  settings_account_saving: "Saving…",
  settings_account_cancel: "Cancel",
  settings_account_toast_profile_updated_title: "Profile updated",
  settings_account_toast_profile_updated_description: "Your name has been saved.",
  settings_account_toast_profile_failed_title: "Failed to update profile",
  settings_account_toast_profile_failed_fallback: "Something went wrong. Please try again.",
  settings_account_data_region_heading: "Data region",
  settings_account_data_region_description:
    "Where your recordings, transcripts, and summaries are stored on Quorvel's servers.",
  settings_account_region_default: "Default",
  settings_account_region_eu: "European Union",
  settings_account_region_us: "United States",
  settings_account_region_apac: "Asia-Pacific",
  settings_account_data_region_change_prefix: "Need your data in another region?",
  settings_account_data_region_change_link: "Contact support by email",
  settings_account_data_region_change_suffix: "and we'll help you move it.",
  settings_account_data_region_mailto_subject: "Data region migration request",
  settings_account_toast_mailto_failed_title: "Couldn't open mail client",
  settings_account_toast_mailto_failed_description: "Email us at {email}",
  settings_account_delete_heading: "Delete account",
  settings_account_delete_description:
    "Permanently delete your account and all of its recordings, transcripts, and summaries. This cannot be undone.",
  settings_account_delete_button: "Delete Account",
  settings_account_delete_confirm_question: "Are you sure you want to delete your account?",
  settings_account_delete_confirm_yes: "Yes, I'm sure",
  settings_account_delete_confirm_no: "No, cancel",
  settings_account_delete_confirm_close: "Close",
  settings_account_toast_account_deleted_title: "Account deleted",
  settings_account_toast_account_deleted_description:
    "Your account has been deleted. You will be signed out.",
  settings_account_toast_account_delete_failed_title: "Couldn't delete account",
  settings_account_toast_account_delete_failed_fallback: "Something went wrong. Please try again.",
  settings_privacy_title: "Privacy & security",
  settings_privacy_change_password_heading: "Change password",
  settings_privacy_oauth_note:
    "You signed in with {provider}, so there's no password to change here. Manage your password through your {provider} account.",
  settings_privacy_field_current_password: "Current password",
  settings_privacy_field_new_password: "New password",
  settings_privacy_field_confirm_password: "Confirm new password",
  settings_privacy_validation_current_password_required: "Enter your current password",
  settings_privacy_validation_new_password_required: "Enter a new password",
  settings_privacy_validation_min_length_one: "Use at least {count} character",
  settings_privacy_validation_min_length_other: "Use at least {count} characters",
  settings_privacy_validation_must_differ: "The new password must differ from the current one",
  settings_privacy_validation_confirm_required: "Confirm your new password",
  settings_privacy_validation_passwords_mismatch: "Passwords do not match",
  settings_privacy_password_hint_one: "At least {count} character.",
  settings_privacy_password_hint_other: "At least {count} characters.",
  settings_privacy_show_password: "Show password",
  settings_privacy_hide_password: "Hide password",
  settings_privacy_update_password: "Update password",
  settings_privacy_updating: "Updating…",
  settings_privacy_toast_password_updated_title: "Password updated",
  settings_privacy_toast_password_updated_description:
    "Use your new password the next time you sign in.",
  settings_privacy_toast_password_failed_title: "Couldn't update password",
  settings_privacy_toast_password_failed_fallback: "Something went wrong. Please try again.",
  settings_privacy_data_export_heading: "Data export",
  settings_privacy_data_export_description:
    "Get a copy of your recordings, transcripts, and summaries.",
  settings_privacy_data_export_button: "Request data export",
  settings_privacy_data_export_footnote:
    "The request opens an email to {email}; we reply within a few working days.",
  settings_privacy_toast_mailto_failed_title: "Couldn't open mail client",
  settings_privacy_toast_mailto_failed_description: "Email us at {email}",
  settings_privacy_crash_reporting_heading: "Crash & error reporting",
  settings_privacy_crash_reporting_description:
    "Send anonymous error reports so we can find and fix problems faster.",
  settings_privacy_crash_reporting_toggle_label: "Send crash and error reports",
  settings_privacy_analytics_heading: "Product analytics",
  settings_privacy_analytics_description:
    "Share anonymous usage data to help us improve Quorvel AI.",
  settings_privacy_analytics_toggle_label: "Share product analytics",
  settings_notifications_title: "Notifications",
  settings_notifications_subtitle:
    "Get desktop notifications when QAI has news for you — no need to keep checking the dashboard.",
  settings_notifications_permission_heading: "Permission",
  settings_notifications_permission_granted: "Granted",
  settings_notifications_permission_denied: "Denied",
  settings_notifications_permission_unavailable: "Unavailable",
  settings_notifications_permission_default: "Not yet asked",
  settings_notifications_permission_granted_hint: "Quorvel AI can show desktop notifications.",
  settings_notifications_permission_denied_hint:
    "Notifications are blocked. Allow them for Quorvel AI in your desktop's notification settings.",
  settings_notifications_permission_unavailable_hint:
    "Desktop notifications aren't available here.",
  settings_notifications_permission_default_hint:
    "Allow notifications to hear when your summaries are ready.",
  settings_notifications_enable: "Enable",
  settings_notifications_asking: "Asking…",
  settings_notifications_open_windows_settings: "Open notification settings",
  settings_notifications_what_to_notify: "What to notify me about",
  settings_notifications_toggle_hint:
    "Toggle individual notification types. Changes save automatically.",
  settings_notifications_permission_required_hint:
    "Notifications only appear once permission is granted.",
  settings_notifications_summary_ready_label: "Summary ready",
  settings_notifications_summary_ready_description:
    "When a recording has been transcribed and summarised.",
  settings_notifications_recording_failed_label: "Recording couldn't be processed",
  settings_notifications_recording_failed_description: "When processing a recording fails.",
  settings_notifications_upload_complete_label: "Upload complete",
  settings_notifications_upload_complete_description:
    "When an uploaded meeting has finished uploading.",
  settings_notifications_toggle_aria: "Toggle {label}",
  settings_appearance_title: "Appearance",
  settings_appearance_subtitle:
    "Choose how Quorvel AI looks. The change applies instantly across every page.",
  settings_appearance_theme_heading: "Theme",
  settings_appearance_light_label: "Light",
  settings_appearance_light_description: "Bright surfaces, dark text.",
  settings_appearance_dark_label: "Dark",
  settings_appearance_dark_description: "Dim surfaces, easy on the eyes at night.",
  settings_appearance_system_label: "System",
  settings_appearance_system_description: "Follows your desktop's setting.",
  settings_about_title: "About",
  settings_about_version_label: "Version {version}",
  settings_about_system_info_title: "System info",
  settings_about_system_info_platform: "Platform",
  settings_about_system_info_account: "Account",
  settings_about_system_info_recordings_dir: "Recordings directory",
  settings_about_system_info_unknown_platform: "Unknown",
  settings_about_system_info_open_recordings_dir_aria_label: "Open the recordings directory",
  settings_about_system_info_open_recordings_dir_title: "Open in file explorer",
  settings_about_show_info: "Show info",
  settings_about_email_support: "Email support",
  settings_about_legal_title: "Legal & support",
  settings_about_legal_terms: "Terms of Service",
  settings_about_legal_privacy: "Privacy Policy",
  settings_about_legal_changelog: "What's new / Changelog",
  settings_about_legal_oss: "Open source licenses",
  settings_about_copyright: "© {year} {company}. All rights reserved.",
  settings_about_toast_open_folder_failed_title: "Couldn't open folder",
  settings_about_toast_mailto_failed_title: "Couldn't open mail client",
  settings_about_toast_mailto_failed_description:
    "Email us at {email} (diagnostic info is on your clipboard).",
  settings_about_diagnostic_title: "Diagnostic info",
  settings_about_diagnostic_description:
    "Share these details with support to help us look into a problem.",
  settings_about_diagnostic_close_aria_label: "Close diagnostic info",
  settings_about_diagnostic_copy: "Copy",
  settings_about_diagnostic_copied: "Copied",
  settings_about_toast_diag_copied_title: "Diagnostic info copied",
  settings_about_toast_diag_copied_description: "Paste it into your support email.",
  settings_about_toast_diag_copy_failed_title: "Couldn't copy",
  settings_about_toast_diag_copy_failed_description: "Select the text and copy it by hand.",
  settings_about_licenses_title: "Open source licenses",
  settings_about_licenses_intro:
    "Quorvel AI is built on these open-source components. Select one to visit its project page.",
  settings_about_licenses_footer:
    "The complete list of components and their licence texts comes with the program's source code.",
  settings_subscription_title: "My Subscription",
  settings_subscription_subtitle: "View your current plan and billing schedule.",
  settings_subscription_loading: "Loading subscription...",
  settings_subscription_load_failed_title: "Couldn't load subscription",
  settings_subscription_unknown_error: "Unknown error",
  settings_subscription_unreadable_answer:
    "The subscription service sent an answer that could not be read.",
  settings_subscription_try_again: "Try again",
  settings_subscription_none_title: "No active subscription",
  settings_subscription_none_description:
    "You're currently on the free tier. Visit the web app to choose a plan.",
  settings_subscription_current_plan: "Current plan",
  settings_subscription_plan_unknown: "Unknown plan",
  settings_subscription_status_ends_at_period_close: "Ends at period close",
  settings_subscription_status_active: "Active",
  settings_subscription_status_trial: "Trial",
  settings_subscription_status_canceled: "Canceled",
  settings_subscription_status_past_due: "Past due",
  settings_subscription_status_expired: "Expired",
  settings_subscription_status_unknown: "Unknown",
  settings_subscription_billing_cycle: "Billing cycle",
  settings_subscription_billing_annual: "Annual",
  settings_subscription_billing_monthly: "Monthly",
  settings_subscription_started_on: "Started on",
  settings_subscription_next_billing: "Next billing",
  settings_subscription_access_ends: "Access ends",
  settings_subscription_web_callout:
    "To upgrade, downgrade, or cancel your subscription, visit the web app.",
  settings_subscription_open_in_web: "Open in web app",

  // recording detail: edit state, participants, deletion and translation
  transcription_translated_content_title: "Translated Content",
  toast_participants_updated_title: "Participants updated successfully",
  toast_participants_updated_description: "Participants have been updated successfully",
  toast_participants_update_failed_title: "Failed to update participants",
  toast_participants_update_failed_fallback: "Failed to update participants",
  toast_recording_deleted_title: "Recording deleted successfully",
  toast_recording_deleted_description: "Recording has been deleted successfully",
  toast_recording_delete_failed_title: "Failed to delete recording",
  toast_recording_delete_failed_fallback: "Failed to delete recording",
  toast_recording_translate_failed_title: "Failed to translate recording",
  toast_recording_translate_failed_fallback: "Failed to translate recording",

  // recording detail: section cards
  detail_cards_action_items_title: "Action items",
  detail_cards_summary_title: "Summary",
  detail_cards_conclusions_title: "Conclusions",
  detail_cards_chapters_title: "Chapterization",
  detail_cards_transcript_title: "Transcript",
  detail_cards_video_title: "Video",
  detail_cards_ai_generated: "AI generated",
  detail_cards_expand: "Expand section",
  detail_cards_collapse: "Collapse section",
  detail_cards_save_changes: "Save changes",
  detail_cards_edit_section: "Edit this section",
  detail_cards_delete_section: "Delete section",
  detail_cards_download_video: "Download video",
  action_items_copy_row: "{assignee}: {tasks} (Due: {deadline})",
  detail_cards_mark_complete: "Mark task complete",
  detail_cards_mark_incomplete: "Mark task incomplete",
  detail_cards_not_assigned: "Not assigned",
  detail_cards_no_action_items: "No action items found",
  detail_cards_sort_toggle: "Sort by name or date",
  detail_cards_sort_hide: "Hide sort options",
  detail_cards_sort_none: "No items to sort",
  detail_cards_sort_group: "Sort action items",
  detail_cards_sort_name: "Name",
  detail_cards_sort_date: "Date",
  detail_cards_person_label: "Person responsible",
  detail_cards_person_placeholder: "Assignee name",
  detail_cards_tasks_label: "Tasks",
  detail_cards_deadline_label: "Deadline",
  detail_cards_deadline_placeholder: "YYYY-MM-DD",
  detail_cards_no_description: "No summary description available.",
  detail_cards_no_key_points: "No key points available.",
  detail_cards_description_placeholder: "Enter summary description...",
  detail_cards_key_point_placeholder: "Enter key point...",
  detail_cards_no_transcript: "No transcript available",
  detail_cards_no_transcript_detail: "The transcript for this recording is not yet available.",
  detail_cards_transcript_meta_one: "Auto-generated • {count} speaker",
  detail_cards_transcript_meta_other: "Auto-generated • {count} speakers",
  detail_cards_video_meta_one: "Recording • {count} participant",
  detail_cards_video_meta_other: "Recording • {count} participants",
  detail_cards_loading_media: "Loading media...",
  detail_cards_video_unsupported: "Your browser does not support the video tag.",

  // sharing and export: clipboard, meeting link, summary e-mail, video download
  video_download_default_filename: "recording",
  video_download_filter_name: "Video",
  toast_integration_fetch_failed: "Failed to fetch integrations",
  sharing_copied: "Copied to clipboard",
  sharing_copy_failed: "Failed to copy",
  sharing_no_content_to_copy: "No content to copy",
  sharing_link_copied: "Meeting link copied to clipboard",
  sharing_link_copy_failed: "Failed to copy link",
  sharing_email_title: "Send meeting summary by email",
  sharing_email_send_via: "Send via",
  sharing_email_from: "From",
  sharing_email_to: "To",
  sharing_email_cc: "Cc (optional)",
  sharing_email_subject: "Subject",
  sharing_email_message: "Message",
  sharing_email_message_hint:
    "Edit anything you like before sending. URLs become clickable links automatically.",
  sharing_email_send: "Send",
  sharing_email_sending: "Sending…",
  sharing_email_sent: "Email sent.",
  sharing_email_send_failed: "Couldn't send the email. Please try again.",
  sharing_email_invalid_recipients: "Please enter at least one valid recipient email.",
  sharing_email_subject_required: "Subject can't be empty.",
  sharing_email_message_required: "Message can't be empty.",
  sharing_email_reconnect:
    "Every connected mail account needs to be reconnected. Reconnect Gmail or Outlook under Integrations to send this summary.",
  sharing_download_started: "Download Started",
  sharing_download_started_description: "Downloading video file...",
  sharing_download_progress: "Downloading video file... {percent}%",
  sharing_download_complete: "Download Complete",
  sharing_download_complete_in_folder: "Video downloaded successfully to {folder}",
  sharing_download_error: "Download Error",
  // recording detail page: header, participants, action bar and card layout
  detail_page_not_found_title: "Recording not found",
  detail_page_not_found_fallback: "Unable to load recording",
  detail_page_back_to_dashboard: "Back to Dashboard",
  detail_page_untitled: "Untitled Meeting",
  detail_page_title_placeholder: "Meeting Title",
  detail_page_title_counter: "{count}/{max} characters",
  detail_page_no_participants: "No participants",
  detail_page_edit_participants: "Edit participants",
  detail_page_participant_placeholder: "Participant name",
  detail_page_remove_participant: "Remove participant",
  detail_page_add_participant_button: "+ Add",
  detail_page_add_participant: "Add participant",
  detail_page_duplicate_participant: "Duplicate participant name",
  detail_page_save: "Save",
  detail_page_saving: "Saving...",
  detail_page_cancel: "Cancel",
  detail_page_edit: "Edit",
  detail_page_close_edit: "Close edit",
  detail_page_delete_sections: "Delete Sections",
  detail_page_cancel_section_deletions: "Cancel section deletions",
  detail_page_save_changes: "Save changes",
  detail_page_confirm_section_deletions: "Confirm section deletions",
  detail_page_copy_link: "Copy meeting link to clipboard",
  detail_page_email_summary: "Email meeting summary",
  detail_page_delete_recording: "Delete recording",
  detail_page_delete_title: "Delete {name}",
  detail_page_delete_title_unnamed: "Delete Recording",
  detail_page_delete_confirm: "Delete",
  detail_page_translate_locked_editing: "Finish editing before choosing a translation",
  detail_page_edit_locked_translation: "Clear the translation before editing",
  detail_page_discard_title: "Discard unsaved changes?",
  detail_page_discard_description: "Your edits to this recording have not been saved.",
  detail_page_discard_confirm: "Discard",
  detail_page_keep_editing: "Keep editing",
  detail_page_empty_title: "No summary content to display.",
  detail_page_empty_hint:
    "Restore sections or switch to the video and transcript view to continue exploring this recording.",
  restore_sections_title: "Add Sections",
  restore_sections_all: "Restore all",
  restore_sections_actionItems: "Action items",
  restore_sections_video: "Video",
  restore_sections_transcript: "Transcript",
  restore_sections_summarySection: "Summary",
  restore_sections_segments: "Chapters",
  restore_sections_conclusions: "Conclusions",

  // desktop notifications
  notification_summary_ready_title: "Summary ready",
  notification_summary_ready_body: 'Your recording "{name}" has been transcribed and summarised.',
  notification_recording_failed_title: "Recording couldn't be processed",
  notification_recording_failed_body:
    'Your recording "{name}" failed. Click to see what went wrong.',
  notification_recording_fallback_name: "your recording",
  notification_prompt_title: "Want desktop notifications?",
  notification_prompt_description:
    "We'll let you know when summaries are ready, so you don't have to keep checking the dashboard.",
  notification_prompt_enable: "Enable",
  // the updater's banner and card
  updater_banner_title: "Update available",
  updater_banner_message: "Version {version} is ready to install.",
  updater_banner_install_now: "Install now",
  updater_banner_whats_new: "What's new",
  updater_banner_later: "Later",
  updater_settings_installing: "Installing… {percent}%",
  updater_settings_status_checking: "Checking for updates…",
  updater_settings_status_up_to_date: "You're on the latest version.",
  updater_settings_status_available: "Version {version} is available.",
  updater_settings_status_error: "Couldn't check for updates. Please try again.",
  updater_settings_check_button: "Check for updates",
  updater_install_failed_title: "Couldn't install the update",
  updater_settings_status_install_error: "Couldn't install the update. Please try again.",
  updater_restart_title: "Update installed",
  updater_restart_message:
    "Version {version} is installed. Restart Quorvel AI to finish the update.",
  // the About tab's updates card
  settings_about_updates_title: "Updates",
  settings_about_updates_status_description:
    "Automatic updates aren't enabled yet on this build. Visit the changelog to download the latest version.",
  settings_about_updates_view_changelog: "View changelog",
  settings_about_toast_open_link_failed_title: "Couldn't open link",
  settings_about_toast_open_link_failed_description: "Try copying the URL manually.",
  // integrations: catalogue texts, test explanations and failures, request fallbacks
  iv2_category_calendar: "Calendar",
  iv2_category_communication: "Communication",
  iv2_category_pm: "Project Management",
  iv2_category_crm: "CRM & Sales",
  iv2_category_customer_support: "Customer Support",
  iv2_category_storage: "Storage & Docs",
  iv2_category_email: "Email",
  iv2_category_other: "Other",
  integration_default_description:
    "This integration helps streamline your workflow and boost productivity.",
  google_calendar_description:
    "Syncs your Google Calendar meetings so Quorvel AI knows what is coming up.",
  outlook_calendar_description:
    "Syncs your Outlook calendar meetings so Quorvel AI knows what is coming up.",
  slack_description:
    "After each recorded meeting, it posts a structured summary to the Slack channel you choose.",
  microsoft_teams_description:
    "After each recorded meeting, it posts a structured summary to the Teams channel you choose.",
  discord_description:
    "After each recorded meeting, it posts a summary to the Discord channel you choose.",
  asana_description:
    "Turns each meeting's action items into Asana tasks in the project you choose.",
  monday_description:
    "Adds each meeting's action items as items on the monday.com board you choose.",
  trello_description:
    "Creates Trello cards from each meeting's action items on the list you choose.",
  jira_description:
    "Creates Jira issues from each meeting's action items in the project you choose.",
  clickup_description:
    "Creates ClickUp tasks from each meeting's action items in the list you choose.",
  notion_description: "Saves each meeting's summary as a page under the Notion page you choose.",
  confluence_description:
    "Publishes each meeting's summary as a page in the Confluence space you choose.",
  salesforce_description:
    "Logs meeting summaries and follow-ups on the matching Salesforce contacts and opportunities.",
  hubspot_description:
    "Logs meeting summaries as notes and follow-ups as tasks on the matching HubSpot records.",
  pipedrive_description:
    "Adds meeting summaries as notes and action items as activities on the matching Pipedrive deals.",
  zoho_description:
    "Logs meeting summaries and follow-ups on the matching Zoho CRM contacts and deals.",
  freshsales_description:
    "Logs meeting summaries and follow-ups on the matching Freshsales contacts and deals.",
  apollo_description: "Adds meeting summaries as notes on the matching Apollo contacts.",
  clay_description:
    "Sends each meeting's summary and action items to your Clay table through a webhook.",
  attio_description:
    "Logs meeting summaries as notes on the matching Attio people, companies and deals.",
  zendesk_description: "Adds meeting summaries as internal notes on the matching Zendesk tickets.",
  google_docs_description:
    "Saves each meeting's summary as a Google Doc in the Drive folder you choose.",
  sharepoint_description:
    "Saves each meeting's summary as a document in the SharePoint folder you choose.",
  dropbox_description:
    "Saves each meeting's summary as a document in the Dropbox folder you choose.",
  box_description: "Saves each meeting's summary as a document in the Box folder you choose.",
  gmail_description:
    "After each recorded meeting, it sends one formatted summary email from your own Gmail address to the recipient you choose.",
  outlook_email_description:
    "After each recorded meeting, it sends one formatted summary email from your own Outlook address to the recipient you choose.",
  aircall_description:
    "Brings your Aircall calls into Quorvel AI so they are transcribed and summarised like meetings.",
  linear_description:
    "Creates Linear issues from each meeting's action items in the team you choose.",
  zapier_description:
    "Sends each meeting's summary to a Zapier webhook so you can start your own automations.",
  iv2_drawer_description_salesforce:
    "Connect Salesforce to log every recorded meeting on the right records: a summary on the matched contact and opportunity, and a follow-up task for each action item.",
  iv2_drawer_description_hubspot:
    "Connect HubSpot to log every recorded meeting on the right records: a summary note on the matched contact, company or deal, and a task for each action item.",
  iv2_drawer_description_zoho:
    "Connect Zoho CRM to log every recorded meeting on the matched contact or deal, with a summary note and a task for each action item.",
  iv2_drawer_description_freshsales:
    "Connect Freshsales with your account's subdomain and API key to log each meeting's summary and action items on the matched contact or deal.",
  iv2_drawer_description_zendesk:
    "Connect Zendesk with your subdomain, email and API token to add each meeting's summary as an internal note on the matching ticket.",
  iv2_drawer_description_apollo:
    "Connect Apollo with an API key to add each meeting's summary as a note on the matched contact.",
  iv2_drawer_description_attio:
    "Connect Attio to log each meeting's summary as a note on the matched person, company or deal.",
  iv2_drawer_description_clay:
    "Connect Clay with your table's webhook address to send each meeting's summary, participants and action items into your table.",
  iv2_drawer_description_zapier:
    "Connect Zapier with a catch-hook address to send each meeting's summary to your Zap and start any automation you like.",
  iv2_disconnect_description:
    "Past summaries in your destination won't be affected; only future meetings stop exporting. You can reconnect any time.",
  iv2_disconnect_copy_google_calendar:
    "Quorvel AI stops reading your Google Calendar: upcoming meetings no longer appear here. Past recordings stay as they are.",
  iv2_disconnect_copy_outlook_calendar:
    "Quorvel AI stops reading your Outlook calendar: upcoming meetings no longer appear here. Past recordings stay as they are.",
  iv2_disconnect_copy_slack:
    "Summaries stop posting to your Slack channel. Messages already posted stay in Slack.",
  iv2_disconnect_copy_microsoft_teams:
    "Summaries stop posting to your Teams channel. Messages already posted stay in Teams.",
  iv2_disconnect_copy_notion:
    "New summaries stop appearing in Notion. Pages already created stay in your workspace.",
  iv2_disconnect_copy_google_docs:
    "New summaries stop being saved to Google Docs. Documents already created stay in your Drive.",
  iv2_disconnect_copy_gmail:
    "Summary emails stop being sent from your Gmail address. Emails already sent are not affected.",
  iv2_disconnect_copy_outlook_email:
    "Summary emails stop being sent from your Outlook address. Emails already sent are not affected.",
  iv2_test_copy_default:
    "Sends a real but harmless artifact to your destination so you can verify the integration.",
  iv2_test_cleanup_hint:
    " The sample stays in your destination; delete it yourself when you're done.",
  iv2_test_copy_gmail:
    "Creates an unsent draft in your Gmail Drafts folder so you can preview the email format. Nothing is delivered until you (or a real meeting details export) sends it.",
  iv2_test_copy_outlook_email:
    "Creates an unsent draft in your Outlook Drafts folder so you can preview the email format. Nothing is delivered until you (or a real meeting details export) sends it.",
  iv2_test_copy_jira:
    "It creates an Epic and a Task in your Jira project to verify the integration.",
  iv2_test_copy_google_docs:
    "Creates a short test document in your chosen Drive folder so you can check where summaries land.",
  iv2_test_copy_google_calendar:
    "Reads your calendar list and upcoming events to confirm that Quorvel AI can see your meetings. Nothing is changed.",
  iv2_test_copy_outlook_calendar:
    "Reads your Outlook calendars and upcoming events to confirm that Quorvel AI can see your meetings. Nothing is changed.",
  iv2_test_copy_notion:
    "Creates a test page under your chosen Notion page so you can see how summaries look.",
  iv2_test_copy_slack: "Posts a test message to your chosen Slack channel.",
  iv2_test_copy_discord: "Posts a test message to your chosen Discord channel.",
  iv2_test_copy_microsoft_teams: "Posts a test message to your chosen Teams channel.",
  iv2_test_copy_asana: "Creates a test task in your chosen Asana project.",
  iv2_test_copy_linear: "Creates a test issue in your chosen Linear team.",
  iv2_test_copy_monday: "Creates a test item on your chosen monday.com board.",
  iv2_test_copy_trello: "Creates a test card on your chosen Trello list.",
  iv2_test_copy_clickup: "Creates a test task in your chosen ClickUp list.",
  iv2_test_copy_pipedrive: "Adds a test note in Pipedrive so you can check the wiring.",
  iv2_test_copy_salesforce: "Logs a test note in Salesforce so you can check the wiring.",
  iv2_test_copy_hubspot: "Creates a test note in HubSpot so you can check the wiring.",
  iv2_test_copy_zoho: "Creates a test note in Zoho CRM so you can check the wiring.",
  iv2_test_copy_freshsales: "Creates a test note in Freshsales so you can check the wiring.",
  iv2_test_copy_zendesk: "Adds a test internal note in Zendesk so you can check the wiring.",
  iv2_test_copy_apollo: "Creates a test note in Apollo so you can check the wiring.",
  iv2_test_copy_attio: "Creates a test note in Attio so you can check the wiring.",
  iv2_test_copy_clay: "Sends a sample meeting to your Clay webhook.",
  iv2_test_copy_zapier: "Sends a sample meeting to your Zapier webhook.",
  iv2_test_copy_aircall:
    "Checks that Quorvel AI can read your Aircall account with the keys you entered.",
  iv2_test_copy_confluence: "Creates a test page in your chosen Confluence space.",
  iv2_test_copy_dropbox: "Saves a short test document in your chosen Dropbox folder.",
  iv2_test_copy_box: "Saves a short test document in your chosen Box folder.",
  iv2_test_copy_sharepoint: "Saves a short test document in your chosen SharePoint folder.",
  iv2_scope_reassurance_google_calendar:
    "Read-only access: we only list calendars and fetch event details. We can't create, change, or delete any events on your calendar.",
  iv2_scope_reassurance_outlook_calendar:
    "Read-only access: we only list your Outlook calendars and fetch event details. We can't create, change, or delete any events.",
  iv2_scope_reassurance_salesforce:
    "We only add notes and tasks to the records a meeting matches. We never delete or overwrite your Salesforce data.",
  iv2_scope_reassurance_hubspot:
    "We only add notes and tasks to the records a meeting matches. We never delete or overwrite your HubSpot data.",
  iv2_scope_reassurance_zoho:
    "We only add notes and tasks to the records a meeting matches. We never delete or overwrite your Zoho CRM data.",
  iv2_scope_reassurance_freshsales:
    "Your API key goes to our service once and is stored there encrypted. We only add notes and tasks and never delete your Freshsales data.",
  iv2_scope_reassurance_zendesk:
    "Your API token goes to our service once and is stored there encrypted. We only add internal notes and never change a ticket's status or delete anything.",
  iv2_scope_reassurance_apollo:
    "Your API key goes to our service once and is stored there encrypted. We only add notes and never delete your Apollo data.",
  iv2_scope_reassurance_attio:
    "We only add notes to the records a meeting matches. We never delete or overwrite your Attio data.",
  iv2_scope_reassurance_clay:
    "We only send meeting data to the webhook address you enter; we can't read or change anything else in Clay.",
  iv2_scope_reassurance_zapier:
    "We only send meeting data to the webhook address you enter; we can't read or change anything else in Zapier.",
  iv2_trigger_hint_hubspot:
    "Posts a meeting summary Note and per-action-item Tasks to HubSpot after every recorded meeting, associated with the matched Contact / Company / Deal.",
  iv2_trigger_hint_salesforce:
    "Logs a meeting summary and per-action-item Tasks on the matched Salesforce Contact and Opportunity after every recorded meeting.",
  iv2_trigger_hint_zoho:
    "Adds a meeting summary Note and per-action-item Tasks to the matched Zoho CRM Contact or Deal after every recorded meeting.",
  iv2_trigger_hint_freshsales:
    "Adds a meeting summary Note and per-action-item Tasks to the matched Freshsales Contact or Deal after every recorded meeting.",
  iv2_trigger_hint_zendesk:
    "Adds a meeting summary as an internal note on the matched Zendesk ticket after every recorded meeting.",
  iv2_trigger_hint_apollo:
    "Adds a meeting summary Note to the matched Apollo Contact after every recorded meeting.",
  iv2_trigger_hint_attio:
    "Adds a meeting summary Note to the matched Attio Person, Company or Deal after every recorded meeting.",
  iv2_trigger_hint_clay:
    "Sends each recorded meeting's summary, participants and action items to your Clay webhook as soon as it is processed.",
  iv2_trigger_hint_zapier:
    "Sends each recorded meeting's summary to your Zapier webhook as soon as it is processed.",
  iv2_trigger_hint_aircall:
    "Imports each finished Aircall call so it is transcribed and summarised like a recorded meeting.",
  test_error_auth_expired_title: "{connectorName} needs to reconnect",
  test_error_auth_expired_body:
    "{connectorName} stopped accepting our session — this usually means the token expired, you revoked access, or the app was reinstalled. One click reconnects it; your settings stay intact.",
  test_error_permission_denied_title: "{connectorName} refused access",
  test_error_permission_denied_body:
    "Quorvel AI is connected, but {connectorName} doesn't let it write to that destination. Reconnect and grant the requested permissions, or pick a destination you can write to.",
  test_error_config_missing_title: "Almost there — pick a destination first",
  test_error_config_missing_body:
    "Choose where {connectorName} exports should go in the settings below, save, and run the test again.",
  test_error_rate_limited_title: "Too many requests right now",
  test_error_rate_limited_body:
    "{connectorName} asked us to slow down. Wait a minute and try again.",
  test_error_provider_down_title: "{connectorName} is having a moment",
  test_error_provider_down_body:
    "{connectorName} didn't answer in time or reported a problem on its side. This is usually temporary; try again in a few minutes.",
  test_error_network_title: "We couldn't reach the server",
  test_error_network_body:
    "Check your internet connection, then try again. Nothing was sent to {connectorName}.",
  test_error_slack_not_in_channel_title: "Quorvel AI isn't in that {connectorName} channel yet",
  test_error_slack_not_in_channel_body:
    "Invite the Quorvel AI bot into the channel (for example with /invite in the channel), then try again.",
  test_error_slack_channel_not_found_title: "That channel can't be found",
  test_error_slack_channel_not_found_body:
    "The saved {connectorName} channel was deleted or is out of reach. Pick another channel below and save.",
  test_error_slack_is_archived_title: "That channel is archived",
  test_error_slack_is_archived_body:
    "Unarchive the {connectorName} channel or pick another one below, then try again.",
  test_error_slack_channel_not_open_title: "Quorvel AI can't post in that channel",
  test_error_slack_channel_not_open_body:
    "The {connectorName} channel isn't open to the Quorvel AI bot. Open it to apps or pick another channel.",
  test_error_slack_restricted_action_title: "Your workspace blocks this action",
  test_error_slack_restricted_action_body:
    "A {connectorName} workspace setting stops Quorvel AI from posting. Ask an admin to let apps post in that channel.",
  test_error_unknown_title: "The test didn't go through",
  test_error_unknown_body:
    "Something unexpected happened on the way to {connectorName}. Your connection and settings are saved, so nothing is lost.{tail} Try once more — if it keeps failing, reconnect or contact support.",
  test_error_unknown_tail: " Provider returned: {rawMessage}.",
  test_error_cta_retry: "Try again",
  test_error_cta_reconnect: "Reconnect",
  toast_integration_authorize_failed: "Failed to authorize integration",
  toast_integration_disconnect_failed: "Failed to disconnect integration",
  toast_integration_sync_calendar_failed: "Failed to sync calendar events",
} as const;

export type TranslationKey = keyof typeof en;
export type Catalogue = Record<TranslationKey, string>;
/** A text with a count, looked up without its ending: `t("recording_meeting_count", { count })`. */
export type PluralKey = {
  [K in TranslationKey]: K extends `${infer Base}_one` ? Base : never;
}[TranslationKey];
/** French has a third form, for a count read as a noun ("1 000 000 de réunions"). */
export type FrenchCatalogue = Catalogue & Record<`${PluralKey}_many`, string>;
