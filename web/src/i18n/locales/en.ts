// English: the reference catalogue. The other three follow it key for key.
export const en = {
  // shared words
  Dashboard: "Dashboard",
  recordings: "Recordings",
  integrations: "Integrations",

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
  tag_show_more_label: "Show {count} more tags",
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
  create_folder_name_too_long: "Max {count} characters",
  create_folder_cancel: "CANCEL",
  create_folder_add: "ADD",
  create_folder_adding: "ADDING...",
  folders_picker_title: "Select a folder to add this meeting to:",
  folders_picker_loading: "Loading folders...",
  folders_picker_failed: "Failed to load folders",
  folders_picker_cancel: "CANCEL",
  folders_picker_create: "CREATE NEW FOLDER",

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
} as const;

export type TranslationKey = keyof typeof en;
export type Catalogue = Record<TranslationKey, string>;
