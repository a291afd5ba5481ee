import type { Catalogue } from "./en";

export const fr: Catalogue = {
  Dashboard: "Tableau de bord",
  recordings: "Enregistrements",
  integrations: "Intégrations",

  common_save: "Enregistrer",
  common_saving: "Enregistrement...",
  common_cancel: "Annuler",
  common_close: "Fermer",
  common_yes: "Oui",
  common_no: "Non",
  common_deleting: "Suppression...",
  common_copy_to_clipboard: "Copier dans le presse-papiers",
  common_show_more_count: "Afficher plus ({count} de plus)",
  common_show_less: "Afficher moins",
  common_read_more: "Lire la suite >",
  common_read_less: "Réduire <",
  common_unknown_error: "Une erreur inconnue s'est produite",

  pagination_range: "{start}-{end} sur {total}",
  pagination_rows_per_page: "Lignes par page :",
  pagination_previous_page: "Page précédente",
  pagination_next_page: "Page suivante",

  header_nav_dashboard: "Tableau de bord",
  header_nav_my_subscription: "Mon abonnement",
  header_nav_record_new_meeting: "Enregistrer une réunion",
  header_nav_upload_past_meeting: "Importer une réunion passée",
  header_nav_integrations: "Intégrations",
  header_nav_settings: "Paramètres",
  header_nav_privacy_policy: "Politique de confidentialité",
  header_nav_terms_of_service: "Conditions d'utilisation",
  header_nav_faq: "FAQ",
  header_recording_active: "Enregistrement",
  header_recording_paused: "Enregistrement en pause",
  header_zoom_group_aria_label: "Zoom",
  header_zoom_out: "Zoom arrière",
  header_zoom_in: "Zoom avant",
  header_zoom_reset: "Réinitialiser le zoom",
  header_zoom_current_aria_label: "Zoom actuel {percent} %, cliquez pour revenir à 100 %",
  header_language: "Langue",
  header_locale_selector_aria_label: "Choisir la langue",
  header_locale_listbox_aria_label: "Langues disponibles",
  header_support_panel_title: "Contacter l'assistance",
  header_support_email: "Assistance par e-mail",
  header_support_whatsapp: "Nous écrire sur WhatsApp",
  header_logout: "Déconnexion",
  header_open_menu: "Ouvrir le menu",
  header_close_menu: "Fermer le menu",

  sidebar_nav_dashboard: "Tableau de bord",
  sidebar_nav_record_new_meeting: "Enregistrer une réunion",
  sidebar_nav_upload_past_meeting: "Importer une réunion passée",
  sidebar_nav_integrations: "Intégrations",
  sidebar_nav_analytics: "Statistiques",

  iv2_sidebar_reauth_singular: "{count} intégration doit être reconnectée",
  iv2_sidebar_reauth_plural: "{count} intégrations doivent être reconnectées",
  iv2_sidebar_delivery_singular: "{count} présente des erreurs d'export récentes",
  iv2_sidebar_delivery_plural: "{count} présentent des erreurs d'export récentes",

  auth_loading: "Chargement...",
  auth_login_title: "CONNEXION À QUORVEL AI",
  auth_signup_title: "INSCRIPTION À QUORVEL AI",
  auth_email_placeholder: "E-mail professionnel",
  auth_email_required: "L'adresse e-mail est obligatoire",
  auth_email_invalid: "Adresse e-mail invalide",
  auth_password_placeholder: "Mot de passe",
  auth_password_required: "Le mot de passe est obligatoire",
  auth_password_min_length: "Le mot de passe doit contenir au moins 6 caractères",
  auth_confirm_password_placeholder: "Confirmer le mot de passe",
  auth_confirm_password_required: "Veuillez confirmer votre mot de passe",
  auth_passwords_do_not_match: "Les mots de passe ne correspondent pas",
  auth_first_name_placeholder: "Prénom",
  auth_first_name_required: "Le prénom est obligatoire",
  auth_first_name_min_length: "Le prénom doit contenir au moins 2 caractères",
  auth_last_name_placeholder: "Nom",
  auth_last_name_required: "Le nom est obligatoire",
  auth_last_name_min_length: "Le nom doit contenir au moins 2 caractères",
  auth_show_password: "Afficher le mot de passe",
  auth_hide_password: "Masquer le mot de passe",
  auth_continue_with_email: "CONTINUER AVEC L'E-MAIL",
  auth_signing_in: "CONNEXION...",
  auth_signup_with_email: "S'INSCRIRE AVEC L'E-MAIL",
  auth_signing_up: "INSCRIPTION...",
  auth_or_login_with: "Ou connectez-vous avec",
  auth_or_signup_with: "Ou inscrivez-vous avec",
  auth_continue_with_google: "Continuer avec Google",
  auth_continue_with_microsoft: "Continuer avec Microsoft",
  auth_continue_with_apple: "Continuer avec Apple",
  auth_no_account_yet: "Vous n'avez pas encore de compte ?",
  auth_signup_button: "S'INSCRIRE",
  auth_already_have_account: "Vous avez déjà un compte ?",
  auth_login_button: "SE CONNECTER",
  auth_terms_intro: "En vous inscrivant, vous acceptez nos",
  auth_terms_of_service: "Conditions d'utilisation",
  auth_privacy_policy: "Politique de confidentialité",
  auth_agree_terms_required:
    "Vous devez accepter les conditions et la politique de confidentialité",

  toast_auth_login_success_title: "Connexion réussie",
  toast_auth_login_success_description: "Vous êtes maintenant connecté",
  toast_auth_login_failed_title: "Échec de la connexion",
  toast_auth_signup_success_title: "Inscription réussie",
  toast_auth_signup_success_description: "Consultez vos e-mails pour vérifier votre compte",
  toast_auth_signup_failed_title: "Échec de l'inscription",
  toast_auth_failed_title: "Échec de l'authentification",
  toast_auth_oauth_error_message: "Erreur OAuth : {error}",
  toast_auth_no_code_message: "Aucun code d'autorisation trouvé dans le lien de retour",
  toast_auth_authentication_failed_message: "Échec de l'authentification : {message}",

  error_request_timeout:
    "Délai dépassé : la requête a mis plus de {timeoutSeconds} secondes à aboutir. Vérifiez votre connexion Internet et réessayez.",

  // upload of past meetings
  upload_error_file_not_found_title: "Fichier introuvable",
  upload_error_file_not_found_message: "Le fichier demandé est introuvable sur le serveur.",
  upload_error_file_not_found_suggestion:
    "Veuillez réessayer d'importer le fichier. Si le problème persiste, le fichier a peut-être été supprimé ou déplacé.",
  upload_error_folder_not_found_title: "Dossier introuvable",
  upload_error_folder_not_found_message: "Le dossier demandé est introuvable.",
  upload_error_folder_not_found_suggestion:
    "Veuillez vérifier que le dossier existe et que vous y avez accès.",
  upload_error_recording_error_title: "Échec de la création de l'enregistrement",
  upload_error_recording_error_message:
    "Une erreur s'est produite lors de la création d'un nouvel enregistrement.",
  upload_error_recording_error_suggestion:
    "Veuillez réessayer. Si le problème persiste, contactez le support.",
  upload_error_recording_not_found_title: "Enregistrement introuvable",
  upload_error_recording_not_found_message: "L'enregistrement demandé est introuvable.",
  upload_error_recording_not_found_suggestion:
    "L'enregistrement a peut-être été supprimé ou l'identifiant est incorrect. Veuillez vérifier et réessayer.",
  upload_error_recording_access_denied_title: "Accès refusé",
  upload_error_recording_access_denied_message:
    "Vous n'avez pas l'autorisation d'accéder à cet enregistrement.",
  upload_error_recording_access_denied_suggestion:
    "Veuillez vérifier que vous disposez des autorisations nécessaires pour accéder à cet enregistrement.",
  upload_error_tracking_key_not_found_title: "Clé de suivi introuvable",
  upload_error_tracking_key_not_found_message: "La clé de suivi de cet import est introuvable.",
  upload_error_tracking_key_not_found_suggestion:
    "Veuillez réessayer l'import. Il a peut-être expiré ou été annulé.",
  upload_error_file_required_title: "Fichier requis",
  upload_error_file_required_message:
    "Un fichier est requis pour l'import. Un seul fichier est pris en charge.",
  upload_error_file_required_suggestion:
    "Veuillez sélectionner un fichier à importer. Assurez-vous de n'importer qu'un seul fichier à la fois.",
  upload_error_file_format_title: "Format de fichier non pris en charge",
  upload_error_file_format_message: "Seuls les fichiers {types} sont acceptés.",
  upload_error_file_format_suggestion:
    "Veuillez convertir votre fichier dans l'un des formats pris en charge ({types}) et réessayer.",
  upload_error_file_size_title: "Fichier trop volumineux",
  upload_error_file_size_message:
    "Le fichier que vous essayez d'importer dépasse la taille maximale autorisée de {maxSize} Go.",
  upload_error_file_size_suggestion:
    "Veuillez importer un fichier plus petit ou compresser le fichier avant l'import. La taille maximale est de {maxSize} Go.",
  upload_error_invalid_drive_link_title: "Lien Google Drive non valide",
  upload_error_invalid_drive_link_message:
    "Le lien de fichier Google Drive fourni n'est pas valide ou n'est pas accessible.",
  upload_error_invalid_drive_link_suggestion_link:
    "Veuillez vérifier que le lien Google Drive est correct, accessible publiquement et que le fichier existe. Assurez-vous qu'il s'agit d'un lien de téléchargement direct ou d'un lien de partage disposant des bonnes autorisations.",
  upload_error_invalid_drive_link_suggestion_file:
    "Veuillez vérifier le lien Google Drive et vous assurer qu'il est accessible publiquement ou qu'il dispose des bonnes autorisations de partage.",
  upload_error_unsupported_language_title: "Langue non prise en charge",
  upload_error_unsupported_language_message:
    "La langue cible n'est pas prise en charge pour la traduction.",
  upload_error_unsupported_language_suggestion:
    "Veuillez choisir une autre langue cible prise en charge par le service de traduction.",
  upload_error_user_data_error_title: "Erreur de suppression des données",
  upload_error_user_data_error_message:
    "Une erreur s'est produite lors de la suppression des données utilisateur.",
  upload_error_user_data_error_suggestion:
    "Veuillez réessayer. Si le problème persiste, contactez le support.",
  upload_failure_timeout_title: "Délai d'import dépassé",
  upload_failure_timeout_message:
    "Le fichier n'a pas pu être envoyé en 30 minutes, l'import a donc été interrompu.",
  upload_failure_timeout_suggestion:
    "Veuillez vérifier votre connexion Internet et réessayer, ou importer un fichier plus petit.",
  upload_failure_outcome_unknown_title: "Résultat de l'import inconnu",
  upload_failure_outcome_unknown_message:
    "Votre import a été envoyé, mais le serveur n'a pas répondu à temps : impossible de savoir s'il a été accepté.",
  upload_failure_outcome_unknown_suggestion:
    "Si l'enregistrement n'apparaît pas bientôt sur votre tableau de bord, veuillez l'importer de nouveau.",
  upload_failure_network_title: "Erreur de connexion",
  upload_failure_network_message:
    "Impossible de se connecter au serveur. Veuillez vérifier votre connexion Internet.",
  upload_failure_network_suggestion:
    "Veuillez vérifier votre connexion Internet et réessayer. Si le problème persiste, le serveur est peut-être temporairement indisponible.",
  upload_failure_authentication_title: "Erreur d'authentification",
  upload_failure_authentication_message:
    "Votre session a expiré ou vous n'avez pas l'autorisation d'effectuer cette action.",
  upload_failure_authentication_suggestion:
    "Veuillez vous déconnecter puis vous reconnecter, et réessayer l'import.",
  upload_failure_file_size_title: "Fichier trop volumineux",
  upload_failure_file_size_message:
    "Le fichier que vous essayez d'importer dépasse la taille maximale autorisée.",
  upload_failure_file_size_suggestion:
    "Veuillez importer un fichier plus petit ou compresser le fichier avant l'import.",
  upload_failure_file_format_title: "Format de fichier non pris en charge",
  upload_failure_file_format_message:
    "Ce format de fichier n'est pas pris en charge. Veuillez importer un fichier audio ou vidéo pris en charge.",
  upload_failure_file_format_suggestion:
    "Formats pris en charge : {formats}. Veuillez convertir votre fichier dans l'un de ces formats et réessayer.",
  upload_failure_file_corrupted_title: "Fichier non valide",
  upload_failure_file_corrupted_message: "Le fichier semble corrompu, vide ou non valide.",
  upload_failure_file_corrupted_suggestion:
    "Veuillez importer un autre fichier, ou enregistrer de nouveau si possible.",
  upload_failure_rate_limit_title: "Trop de requêtes",
  upload_failure_rate_limit_message:
    "Vous avez effectué trop de requêtes. Veuillez patienter un moment avant de réessayer.",
  upload_failure_rate_limit_suggestion:
    "Veuillez patienter quelques minutes et réessayer. Si vous devez importer plusieurs fichiers, faites-le un par un.",
  upload_failure_server_error_title: "Erreur du serveur",
  upload_failure_server_error_message:
    "Le serveur rencontre des problèmes. Veuillez réessayer plus tard.",
  upload_failure_server_error_suggestion:
    "Il s'agit d'un problème temporaire de notre côté. Veuillez patienter quelques minutes et réessayer. Si le problème persiste, contactez le support.",
  upload_failure_invalid_url_title: "URL non valide ou inaccessible",
  upload_failure_invalid_url_message:
    "L'URL fournie n'est pas valide, n'est pas accessible, ou le fichier ne peut pas être téléchargé.",
  upload_failure_invalid_url_suggestion:
    "Veuillez vérifier que l'URL est correcte et accessible publiquement. Assurez-vous que le fichier n'exige ni authentification ni autorisation particulière.",
  upload_failure_invalid_request_title: "Requête non valide",
  upload_failure_invalid_request_message:
    "La requête n'a pas pu être traitée. Veuillez vérifier votre fichier ou votre URL et réessayer.",
  upload_failure_invalid_request_suggestion:
    "Veuillez vérifier que votre fichier est valide et dans un format pris en charge, ou que votre URL est correcte et accessible.",
  upload_failure_generic_title: "Échec de l'import",
  upload_failure_generic_message_file: "Impossible d'importer le fichier. Veuillez réessayer.",
  upload_failure_generic_message_link: "Impossible de traiter le lien. Veuillez réessayer.",
  upload_failure_generic_suggestion:
    "Veuillez vérifier votre connexion Internet et réessayer. Si le problème persiste, contactez le support.",
  upload_toast_file_accepted_title: "Fichier importé",
  upload_toast_link_accepted_title: "Lien envoyé",
  upload_toast_accepted_description:
    "Votre résumé est en cours de traitement. L'enregistrement apparaîtra sur votre tableau de bord dans quelques secondes.",
  upload_toast_untracked_description:
    "Le service de résumé a reçu votre import. L'enregistrement apparaîtra sur votre tableau de bord une fois traité.",
  upload_toast_failed_title: "Échec de l'import",
  upload_toast_failed_file: "Impossible d'importer le fichier",
  upload_toast_failed_link: "Impossible d'importer le fichier depuis l'URL",
  upload_toast_summary_completed_title: "Résumé terminé",
  upload_toast_summary_completed_description:
    "Votre résumé est terminé. Consultez vos e-mails pour le recevoir.",
  upload_toast_summary_failed_title: "Échec du résumé",
  upload_toast_summary_failed_description:
    "Oups ! Un problème est survenu lors du résumé de votre fichier. Veuillez réessayer.",
  upload_toast_summary_not_found_title: "Résumé introuvable",
  upload_toast_summary_not_found_description:
    "Le service de résumé ne connaît plus cet import. Consultez votre tableau de bord, ou importez de nouveau le fichier.",
  upload_toast_summary_unfinished_title: "Résumé toujours en cours",
  upload_toast_summary_unfinished_description:
    "Ce résumé prend plus de temps que d'habitude. Vous recevrez un e-mail lorsqu'il sera terminé.",
  // upload screen and its leave guard
  upload_page_title: "Importer une réunion passée",
  upload_page_intro: "Déposez ou choisissez un fichier de votre ordinateur",
  upload_drop_label: "Déposez des fichiers ici ou cliquez pour parcourir votre ordinateur",
  upload_summarize: "Résumer la réunion",
  upload_summarizing: "Résumé en cours...",
  upload_delete_file: "Supprimer",
  upload_or: "ou",
  upload_link_heading: "Importer une réunion déjà enregistrée (audio/vidéo)",
  upload_link_hint: "Tout lien commence par https:// : par ex. Google Drive, Microsoft OneDrive...",
  upload_link_placeholder: "https://example.com/recordings/meeting.mp4",
  upload_link_send: "Importer depuis l'URL",
  upload_progress_uploading: "Import {percent} %",
  upload_progress_processing: "Traitement de votre enregistrement…",
  upload_keep_open:
    "Veuillez garder cette fenêtre ouverte jusqu'à la fin de l'import — quitter la page annulera l'import.",
  upload_placeholder_title: "Import de l'enregistrement…",
  upload_toast_invalid_type_title: "Type de fichier non valide",
  upload_toast_invalid_type_description:
    "Veuillez importer un fichier dans l'un de ces formats : {formats}",
  upload_toast_no_file_title: "Aucun fichier sélectionné",
  upload_toast_no_file_description: "Veuillez choisir un fichier à importer",
  upload_toast_too_small_title: "Fichier trop petit",
  upload_toast_too_small_description:
    "La taille du fichier ({size}) est trop petite. La taille minimale est de {min}.",
  upload_toast_uploading_file_title: "Import du fichier...",
  upload_toast_uploading_file_description:
    "Veuillez patienter pendant l'import de votre fichier...",
  upload_toast_url_required_title: "URL requise",
  upload_toast_url_required_description: "Veuillez saisir une URL valide",
  upload_toast_url_invalid_title: "URL non valide",
  upload_toast_url_invalid_description: "L'URL doit commencer par https://",
  upload_toast_uploading_link_title: "Envoi du lien...",
  upload_toast_uploading_link_description:
    "Veuillez patienter pendant le traitement de votre lien...",
  upload_leave_unload:
    "Un fichier est en cours d'import. Quitter la page annulera l'import. Voulez-vous vraiment quitter ?",
  upload_leave_title: "Import en cours",
  upload_leave_description:
    "Votre fichier est en cours d'import et de traitement. Aller sur une autre page annulera l'import et vous perdrez votre progression.",
  upload_leave_navigate_away: "Quitter la page",
  upload_leave_stay: "Rester sur cette page",

  // recordings library: list rows and the recording update
  recording_untitled: "Enregistrement sans titre",
  toast_recording_update_success_title: "Enregistrement mis à jour avec succès",
  toast_recording_update_success_description: "L'enregistrement a été mis à jour avec succès",
  toast_recording_update_failed_title: "Échec de la mise à jour de l'enregistrement",
  toast_recording_update_failed_fallback: "Échec de la mise à jour de l'enregistrement",

  // folders and tags
  toast_folder_created_title: "Dossier créé",
  toast_folder_created_description: "Le dossier a été créé.",
  toast_folder_create_failed_title: "Impossible de créer le dossier",
  toast_folder_renamed_title: "Dossier renommé",
  toast_folder_renamed_description: "Le nom du dossier a été mis à jour.",
  toast_folder_rename_failed_title: "Impossible de renommer le dossier",
  toast_folder_deleted_title: "Dossier supprimé",
  toast_folder_deleted_description: "Le dossier a été supprimé.",
  toast_folder_delete_failed_title: "Impossible de supprimer le dossier",
  toast_folder_assigned_title: "Ajouté au dossier",
  toast_folder_assigned_description: "L'enregistrement a été ajouté au dossier.",
  toast_folder_assign_failed_title: "Impossible d'ajouter au dossier",
  toast_folder_removed_title: "Retiré du dossier",
  toast_folder_removed_description: "L'enregistrement a été retiré du dossier.",
  toast_folder_remove_failed_title: "Impossible de retirer du dossier",
  toast_tag_create_failed_title: "Impossible de créer l'étiquette",
  toast_tag_updated_title: "Étiquette mise à jour",
  toast_tag_updated_description: "L'étiquette a bien été renommée.",
  toast_tag_update_failed_title: "Impossible de mettre à jour l'étiquette",
  toast_tag_delete_failed_title: "Impossible de supprimer l'étiquette",
  toast_tag_added_title: "Étiquette ajoutée",
  toast_tag_added_description: "L'étiquette a été ajoutée à l'enregistrement.",
  toast_tag_changed_title: "Étiquette mise à jour",
  toast_tag_changed_description: "L'étiquette a été mise à jour sur l'enregistrement.",
  toast_tag_add_failed_title: "Impossible d'ajouter l'étiquette",
  toast_tag_removed_title: "Étiquette retirée",
  toast_tag_removed_description: "L'étiquette a été retirée de l'enregistrement.",
  toast_tag_remove_failed_title: "Impossible de retirer l'étiquette",
  toast_tag_name_exists_title: "Ce nom d'étiquette existe déjà",
  toast_tag_name_exists_description: "Choisissez un autre nom pour cette étiquette.",
  toast_tag_already_on_recording_title: "L'étiquette existe déjà",
  toast_tag_already_on_recording_description: "Cet enregistrement porte déjà cette étiquette.",

  // folders and tags: chips, tag row, dialogs and the tags settings section
  rename_folder_title: "Renommer le dossier",
  rename_folder_close: "Fermer la fenêtre de renommage du dossier",
  rename_folder_label: "Nom du dossier",
  rename_tag_title: "Renommer l'étiquette",
  rename_tag_close: "Fermer la fenêtre de renommage de l'étiquette",
  rename_tag_label: "Nom de l'étiquette",
  rename_submit: "Renommer",
  rename_submitting: "Renommage...",
  delete_tag_title: "Supprimer l'étiquette « {name} » ?",
  delete_tag_from_recording: "L'étiquette sera retirée de cet enregistrement.",
  delete_tag_everywhere: "L'étiquette sera supprimée et retirée de tous les enregistrements.",
  delete_tag_confirm: "Supprimer",
  folder_actions: "Actions du dossier",
  folder_action_rename: "Renommer",
  folder_action_change: "Changer de dossier",
  folder_action_delete: "Supprimer",
  tag_actions: "Actions de l'étiquette {name}",
  tag_action_rename: "Renommer",
  tag_action_delete: "Supprimer",
  tag_show_more_title_one: "{count} autre étiquette",
  tag_show_more_title_other: "{count} autres étiquettes",
  tag_show_more_label: "Afficher {count} autres étiquettes",
  tag_create: "Créer une étiquette",
  add_tag_title: "Ajouter une étiquette",
  add_tag_close: "Fermer la fenêtre d'ajout d'étiquette",
  add_tag_applying: "Application...",
  add_tag_none: "Aucune étiquette existante pour l'instant.",
  add_tag_create_new: "Créer une nouvelle étiquette",
  add_tag_back: "← Retour aux étiquettes existantes",
  add_tag_name_label: "Nom de l'étiquette",
  add_tag_name_placeholder: "Saisissez le nom de l'étiquette...",
  add_tag_submit: "Créer l'étiquette",
  add_tag_submitting: "Création...",
  add_tag_action_edit: "Modifier",
  add_tag_action_delete: "Supprimer",
  tag_settings_title: "Étiquettes",
  tag_settings_description:
    "Gérez toutes les étiquettes utilisées dans vos enregistrements. Renommer ou recolorer une étiquette la met à jour sur chaque enregistrement qui la porte. La supprimer la retire de tous les enregistrements.",
  tag_settings_loading: "Chargement des étiquettes…",
  tag_settings_load_failed: "Échec du chargement des étiquettes : {message}",
  tag_settings_empty_title: "Aucune étiquette pour l'instant",
  tag_settings_empty_description:
    "Créez des étiquettes sur la page de détail d'un enregistrement ; elles apparaîtront ici pour être gérées.",
  tag_settings_colour_label: "Changer la couleur de {name}",
  tag_settings_colour_title: "Changer la couleur",
  tag_settings_rename_label: "Renommer {name}",
  tag_settings_rename_title: "Renommer",
  tag_settings_delete_label: "Supprimer {name}",
  tag_settings_delete_title: "Supprimer",
  tag_settings_colours: "Couleur de l'étiquette",

  // recording, meeting screen and summary follow-up
  meeting_assistant_error_device_not_found:
    "Périphérique audio système introuvable. Vérifiez la configuration de vos périphériques audio.",
  meeting_assistant_error_recording_start_failed_details:
    "Impossible de démarrer l'enregistrement : {details}",
  meeting_assistant_error_recording_start_failed:
    "Impossible de démarrer l'enregistrement. Vérifiez votre périphérique audio et réessayez.",
  meeting_assistant_error_recording_stop_failed:
    "Impossible d'arrêter l'enregistrement. L'enregistrement a peut-être été interrompu.",
  meeting_assistant_error_unknown_with_details:
    "Une erreur inconnue s'est produite pendant l'enregistrement : {details}",
  meeting_assistant_error_unknown: "Une erreur inconnue s'est produite pendant l'enregistrement.",
  meeting_assistant_error_no_display_source:
    "Aucun écran ne peut être capturé sur ce bureau (aucun service de partage d'écran n'est disponible). Vous pouvez enregistrer l'audio de la réunion à la place.",
  meeting_assistant_record_audio_only: "Enregistrer l'audio seulement",
  media_recorder_mic_unavailable_title: "Microphone indisponible",
  media_recorder_mic_unavailable_description:
    "Impossible d'accéder à votre microphone. Votre voix ne sera pas enregistrée.",
  media_recorder_mic_switch_failed_title: "Changement de microphone impossible",
  media_recorder_mic_switch_failed_description:
    "Impossible de passer au microphone choisi pendant l'enregistrement.",
  media_recorder_mic_silent_title: "Aucun son détecté au microphone",
  media_recorder_mic_silent_description:
    "Votre microphone semble muet ou mal configuré. Votre voix risque de ne pas être enregistrée.",
  media_recorder_saved_by_dialog_title: "Enregistrement conservé à l'emplacement choisi",
  media_recorder_saved_by_dialog_description:
    "Le dossier des enregistrements n'a pas pu être écrit : l'enregistrement a été conservé via la boîte d'enregistrement. Il n'a pas été envoyé.",
  media_recorder_combine_failed_title: "Enregistrement conservé, non envoyé",
  media_recorder_combine_failed_description:
    "L'enregistrement n'a pas pu être converti ni envoyé. Il est conservé ici : {path}. ({error})",
  media_recorder_save_failed_description:
    "L'enregistrement n'a pas pu être écrit entièrement. Ce qui a été enregistré jusqu'à l'incident est conservé ici : {path}.",
  media_recorder_ended_title: "Partage d'écran terminé",
  media_recorder_ended_description: "L'enregistrement a été arrêté et conservé.",
  media_recorder_core_ended_title: "L'enregistrement d'écran s'est arrêté de lui-même",
  media_recorder_core_ended_description:
    "L'enregistreur d'écran s'est arrêté ({reason}). L'enregistrement jusqu'à ce moment est conservé dans {path}.",
  meeting_assistant_title: "Assistant de réunion Quorvel AI",
  meeting_assistant_minimise: "Réduire",
  meeting_assistant_expand: "Agrandir",
  meeting_assistant_settings: "Paramètres d'enregistrement",
  meeting_assistant_status_stopping: "Arrêt...",
  meeting_assistant_status_paused: "En pause",
  meeting_assistant_status_recording: "Enregistrement",
  meeting_assistant_status_ready: "Prêt",
  meeting_assistant_pause: "PAUSE",
  meeting_assistant_resume: "REPRENDRE",
  meeting_assistant_stop: "ARRÊTER",
  meeting_assistant_start: "DÉMARRER",
  meeting_assistant_stopping: "ARRÊT...",
  meeting_assistant_starting: "DÉMARRAGE...",
  meeting_assistant_device_default_input: "Micro par défaut",
  meeting_assistant_device_change: "Changer",
  meeting_assistant_device_selected: "Sélectionné",
  meeting_assistant_setup_instructions: "Instructions de configuration",
  meeting_assistant_toast_started_title: "Enregistrement démarré",
  meeting_assistant_toast_video_started: "Enregistrement vidéo démarré au format {format}",
  meeting_assistant_toast_audio_started: "Enregistrement audio démarré au format {format}",
  meeting_assistant_toast_stopped_title: "Enregistrement arrêté",
  meeting_assistant_toast_stopped_uploading:
    "Enregistrement conservé. Durée : {duration}. Fichier : {path}. Envoi en cours pour son résumé...",
  meeting_assistant_toast_stopped_uploaded:
    "Enregistrement conservé. Durée : {duration}. Fichier : {path}. Envoyé : son résumé est en préparation.",
  meeting_assistant_toast_stopped_upload_failed:
    "Enregistrement conservé. Durée : {duration}. Fichier : {path}. L'envoi a échoué ; le fichier reste à cet endroit. Vous pourrez l'envoyer plus tard depuis l'écran « {screen} ».",
  meeting_assistant_toast_stopped_not_uploaded:
    "Enregistrement conservé. Durée : {duration}. Fichier : {path}. Il n'a pas été envoyé. Vous pourrez l'envoyer plus tard depuis l'écran « {screen} ».",
  meeting_assistant_toast_stopped_incomplete_title: "Enregistrement incomplet",
  meeting_assistant_toast_stopped_incomplete:
    "L'enregistrement n'a pas pu être conservé en entier : le disque n'a pas tout accepté. Ce qui a été conservé se trouve ici : {path}. ({error})",
  meeting_assistant_toast_error_title: "Erreur d'enregistrement",
  meeting_assistant_pause_unsupported:
    "La mise en pause et la reprise ne sont pas prises en charge par ce navigateur",
  meeting_assistant_toast_pause_resume_failed:
    "Impossible de mettre en pause ou de reprendre l'enregistrement",
  meeting_assistant_toast_resumed_title: "Enregistrement repris",
  meeting_assistant_toast_resumed_description: "L'enregistrement audio du système a repris",
  meeting_assistant_toast_paused_title: "Enregistrement en pause",
  meeting_assistant_toast_paused_description: "L'enregistrement audio du système est en pause",
  meeting_assistant_caption_warning_title: "Avertissement des sous-titres",
  meeting_assistant_caption_warning_description:
    "L'enregistrement a démarré mais le service de sous-titres n'a pas pu démarrer. Vous pouvez enregistrer sans sous-titres.",
  meeting_summary_started: "Le résumé a commencé. Vous recevrez un e-mail une fois terminé.",
  meeting_summary_phase_generating: "Génération du résumé...",
  meeting_summary_phase_finalizing: "Finalisation...",
  meeting_summary_phase_almost_done: "Presque terminé...",
  meeting_summary_completed_banner: "Résumé terminé avec succès !",
  meeting_summary_toast_complete_title: "Résumé terminé",
  meeting_summary_toast_complete_description: "Votre réunion a bien été résumée !",
  meeting_summary_toast_failed_title: "Échec du résumé",
  meeting_summary_failed_default:
    "Oups ! Un problème est survenu pendant le résumé de votre réunion.",
  meeting_summary_notice_title: "Le résumé a échoué",
  meeting_storage_upload_failed_title: "Non envoyé dans le cloud",
  meeting_storage_upload_failed_saved:
    "L'enregistrement est conservé sur cet ordinateur, pas dans le cloud : {path}",
  meeting_storage_upload_failed_later:
    "Vous pourrez l'envoyer plus tard depuis l'écran « {screen} ».",
  meeting_summary_uploading: "Envoi de l'enregistrement pour son résumé...",
  meeting_summary_error_network_localhost_message:
    "Impossible de joindre le service de résumé. Il est peut-être temporairement indisponible.",
  meeting_summary_error_network_localhost_suggestion:
    "Si vous utilisez un serveur local, vérifiez qu'il est démarré et accessible.",
  meeting_summary_error_network_remote_message:
    "Impossible de joindre le service de résumé. Vérifiez votre connexion Internet.",
  meeting_summary_error_network_remote_suggestion:
    "Vérifiez votre connexion Internet et réessayez, ou envoyez le fichier manuellement.",
  meeting_summary_error_auth_message: "Votre session a expiré. Reconnectez-vous pour continuer.",
  meeting_summary_error_auth_suggestion:
    "Déconnectez-vous puis reconnectez-vous, et essayez d'envoyer le fichier manuellement.",
  meeting_summary_error_file_too_large_message:
    "Le fichier d'enregistrement est trop volumineux pour un envoi automatique.",
  meeting_summary_error_file_too_large_suggestion:
    "Essayez d'envoyer le fichier manuellement ou enregistrez une session plus courte.",
  meeting_summary_error_file_too_small_sized_message:
    "La taille du fichier ({size}) est trop petite. La taille minimale est de {minSize}.",
  meeting_summary_error_file_too_small_message:
    "Le fichier d'enregistrement est trop petit. La taille minimale est de 500 Ko.",
  meeting_summary_error_file_too_small_suggestion: "Réessayez avec un enregistrement plus long.",
  meeting_summary_error_file_empty_message: "Le fichier d'enregistrement semble vide ou endommagé.",
  meeting_summary_error_file_empty_suggestion: "Réessayez d'enregistrer.",
  meeting_summary_error_file_unsupported_message:
    "Le format d'enregistrement n'est pas pris en charge.",
  meeting_summary_error_file_unsupported_suggestion:
    "Essayez d'enregistrer dans un autre format (WAV ou MP4).",
  meeting_summary_error_file_generic_message:
    "Un problème est survenu avec le fichier d'enregistrement.",
  meeting_summary_error_file_generic_suggestion:
    "Réessayez d'enregistrer ou envoyez le fichier manuellement.",
  meeting_summary_error_server_message:
    "Le service de résumé rencontre des problèmes. Réessayez plus tard.",
  meeting_summary_error_server_suggestion:
    "Le service est peut-être temporairement indisponible. Envoyez le fichier manuellement ou réessayez dans quelques minutes.",
  meeting_summary_error_bad_request_message:
    "La demande n'a pas pu être traitée, peut-être à cause d'un format de fichier invalide ou d'informations manquantes.",
  meeting_summary_error_bad_request_suggestion:
    "Essayez d'envoyer le fichier manuellement ou contactez l'assistance si le problème persiste.",
  meeting_summary_error_rate_limit_message:
    "Trop de demandes. Patientez un instant avant de réessayer.",
  meeting_summary_error_rate_limit_suggestion:
    "Patientez quelques minutes et essayez d'envoyer le fichier manuellement.",
  meeting_summary_error_server_provided_fallback_message:
    "Le service de résumé a rencontré une erreur lors du traitement de votre enregistrement.",
  meeting_summary_error_server_provided_suggestion:
    "Le problème est peut-être temporaire. Envoyez le fichier manuellement ou contactez l'assistance s'il persiste.",
  meeting_summary_error_parse_message: "Le service de résumé a renvoyé une réponse inattendue.",
  meeting_summary_error_parse_suggestion:
    "Le problème est peut-être temporaire. Essayez d'envoyer le fichier manuellement.",
  meeting_summary_error_upload_failed_message:
    "Impossible d'envoyer l'enregistrement pour le résumé.",
  meeting_summary_error_upload_suggestion:
    "Essayez d'envoyer le fichier manuellement pour ne pas perdre votre enregistrement.",
  meeting_summary_error_unknown_message:
    "Une erreur inattendue s'est produite lors de l'envoi de l'enregistrement.",
  summary_error_modal_title: "Échec de l'envoi pour le résumé",
  summary_error_modal_subtitle:
    "Votre fichier d'enregistrement est en sécurité sur cet ordinateur. Vous pouvez l'envoyer manuellement pour ne pas le perdre.",
  summary_error_modal_what_happened: "Ce qui s'est passé :",
  summary_error_modal_what_you_can_do: "Ce que vous pouvez faire :",
  summary_error_modal_technical_details: "Détails techniques",
  summary_error_modal_copy_error: "Copier les détails de l'erreur",
  summary_error_modal_copied: "Copié !",
  summary_error_modal_file_path: "Chemin du fichier d'enregistrement",
  summary_error_modal_copy_path: "Copier le chemin",
  summary_error_modal_upload_manually: "Envoyer manuellement",
  recording_settings_title: "Paramètres d'enregistrement",
  recording_settings_subtitle: "Configurez vos préférences d'enregistrement",
  recording_settings_audio_source: "Source audio",
  recording_settings_audio_source_help:
    "Haut-parleurs ou Par défaut du système : audio de la réunion. Microphone : votre voix.",
  recording_settings_source_system_default: "Par défaut du système",
  recording_settings_source_microphone: "Microphone",
  recording_settings_source_speakers: "Haut-parleurs",
  recording_settings_source_both: "Les deux",
  recording_settings_video_quality: "Qualité vidéo",
  recording_settings_quality_720p: "720p HD",
  recording_settings_quality_1080p: "1080p Full HD",
  recording_settings_quality_1440p: "1440p QHD",
  recording_settings_quality_4k: "4K UHD",
  recording_settings_format: "Format",
  recording_settings_format_wav: "WAV",
  recording_settings_format_mp4: "MP4",
  recording_settings_noise_reduction: "Réduction du bruit",
  recording_settings_noise_reduction_help: "Réduire le bruit de fond pendant l'enregistrement",
  recording_settings_auto_gain: "Contrôle automatique du gain",
  recording_settings_auto_gain_help: "Ajuster automatiquement le volume du microphone",
  recording_settings_record_system_audio: "Enregistrer l'audio du système",
  recording_settings_record_system_audio_help:
    "Inclure le son de l'ordinateur dans l'enregistrement",
  virtual_audio_title: "Configuration de l'audio système requise",
  virtual_audio_intro:
    "Pour enregistrer l'audio du système, choisissez le moniteur de votre sortie audio comme source d'enregistrement, afin de capter les sons joués par l'ordinateur.",
  virtual_audio_linux_heading: "Configuration sous Linux",
  virtual_audio_step_1: "Ouvrez les paramètres Son de votre bureau (ou le contrôle du volume)",
  virtual_audio_step_2:
    "Dans Entrée, choisissez la source nommée « Monitor of » suivie de vos haut-parleurs ou de votre casque",
  virtual_audio_step_3:
    "Si aucune source de moniteur n'apparaît, affichez tous les périphériques (ou les périphériques virtuels)",
  virtual_audio_step_4: "Revenez ici, cliquez sur Changer et choisissez cette source de moniteur",
  virtual_audio_note:
    "Remarque : après avoir modifié les paramètres du son, réessayez d'enregistrer.",
  navigation_guard_unload: "Un enregistrement est en cours. Voulez-vous vraiment quitter ?",
  navigation_guard_title:
    "Un enregistrement est en cours. Arrêter l'enregistrement et quitter cette page ?",
  navigation_guard_stop_and_leave: "Arrêter et quitter",
  navigation_guard_stay: "Rester",
  // dashboard: header, rows, status banners, folder layout and folder dialogs
  dashboard_folders_title: "Dossiers",
  dashboard_create_folder: "Créer un dossier",
  dashboard_tabs_label: "Enregistrements",
  dashboard_tab_all: "Tous",
  dashboard_tab_mine: "Les miens",
  dashboard_tab_shared: "Partagés avec moi",
  dashboard_sort_by: "Trier par : {sort}",
  dashboard_sort_newest: "Plus récents",
  dashboard_sort_oldest: "Plus anciens",
  dashboard_sort_name: "Nom",
  dashboard_layout_list: "Affichage en liste",
  dashboard_layout_grid: "Affichage en grille",
  dashboard_layout_folder: "Affichage par dossier",
  dashboard_refresh_title: "Actualiser",
  dashboard_refresh_label: "Actualiser les enregistrements",
  dashboard_search_placeholder: "Rechercher...",
  dashboard_column_when: "Quand",
  dashboard_column_meeting: "Réunion et résumé",
  dashboard_column_folder: "Dossier",
  dashboard_column_participants: "Participants",
  dashboard_loading: "Chargement des enregistrements...",
  dashboard_list_failed: "Vos enregistrements n'ont pas pu être chargés.",
  dashboard_list_retry: "Réessayer",
  dashboard_open_details: "Ouvrir les détails",
  dashboard_empty_heading: "Bienvenue ! 🌟",
  dashboard_empty_no_meetings: "Vous n'avez encore enregistré aucune réunion.",
  dashboard_empty_instruction:
    "Cliquez sur « Enregistrer une nouvelle réunion » pour capturer la première, ou importez un fichier audio ou vidéo existant pour commencer.",
  dashboard_empty_record: "ENREGISTRER UNE NOUVELLE RÉUNION",
  dashboard_empty_upload: "IMPORTER UNE RÉUNION PASSÉE",
  recording_status_in_progress: "En cours",
  recording_status_summarizing: "Résumé de votre réunion en cours...",
  recording_status_summarizing_detail:
    "Les notes et les intervenants apparaîtront ici dans quelques instants.",
  recording_status_failed: "Échec du résumé",
  recording_status_failed_title: "Impossible de résumer la réunion",
  recording_status_failed_detail:
    "Une erreur s'est produite pendant le résumé. Veuillez réessayer.",
  recording_retry: "Réessayer",
  toast_recording_retry_started_title: "Nouvelle tentative lancée",
  toast_recording_retry_failed_title: "Échec de la vérification du statut",
  toast_recording_retry_failed_fallback: "Échec du résumé",
  recording_meeting_count_one: "{count} réunion",
  recording_meeting_count_other: "{count} réunions",
  dashboard_folder_uncategorized: "Sans catégorie",
  dashboard_folder_collapse: "Replier la section {name}",
  dashboard_folder_expand: "Déplier la section {name}",
  dashboard_folder_actions: "Ouvrir les actions de {name}",
  dashboard_folder_rename: "Renommer",
  dashboard_folder_delete: "Supprimer",
  dashboard_folder_chip_fallback: "Dossier",
  delete_folder_title: "Supprimer le dossier « {name} » ?",
  delete_folder_description:
    "Le dossier sera supprimé définitivement. Les réunions qu'il contient ne seront pas supprimées, mais elles ne seront plus regroupées.",
  delete_folder_confirm: "Supprimer",
  create_folder_title: "Votre super-pouvoir d'organisation commence par un dossier 💪",
  create_folder_name_label: "Nom du dossier",
  create_folder_name_placeholder: "Saisissez le nom du dossier",
  create_folder_name_required: "Le nom du dossier est obligatoire",
  create_folder_name_blank: "Le nom du dossier ne peut pas être vide",
  create_folder_name_too_long: "{count} caractères maximum",
  create_folder_cancel: "ANNULER",
  create_folder_add: "AJOUTER",
  create_folder_adding: "AJOUT...",
  folders_picker_title: "Choisissez un dossier pour cette réunion :",
  folders_picker_loading: "Chargement des dossiers...",
  folders_picker_failed: "Échec du chargement des dossiers",
  folders_picker_cancel: "ANNULER",
  folders_picker_create: "CRÉER UN NOUVEAU DOSSIER",

  // recording detail: edit state, participants, deletion and translation
  transcription_translated_content_title: "Contenu traduit",
  toast_participants_updated_title: "Participants mis à jour avec succès",
  toast_participants_updated_description: "Les participants ont été mis à jour avec succès",
  toast_participants_update_failed_title: "Échec de la mise à jour des participants",
  toast_participants_update_failed_fallback: "Échec de la mise à jour des participants",
  toast_recording_deleted_title: "Enregistrement supprimé avec succès",
  toast_recording_deleted_description: "L'enregistrement a été supprimé avec succès",
  toast_recording_delete_failed_title: "Échec de la suppression de l'enregistrement",
  toast_recording_delete_failed_fallback: "Échec de la suppression de l'enregistrement",
  toast_recording_translate_failed_title: "Échec de la traduction de l'enregistrement",
  toast_recording_translate_failed_fallback: "Échec de la traduction de l'enregistrement",

  // sharing and export: clipboard, meeting link, summary e-mail, video download
  video_download_default_filename: "enregistrement",
  video_download_filter_name: "Vidéo",
  toast_integration_fetch_failed: "Échec du chargement des intégrations",
  sharing_copied: "Copié dans le presse-papiers",
  sharing_copy_failed: "Échec de la copie",
  sharing_no_content_to_copy: "Aucun contenu à copier",
  sharing_link_copied: "Lien de la réunion copié dans le presse-papiers",
  sharing_link_copy_failed: "Échec de la copie du lien",
  sharing_email_title: "Envoyer le résumé de la réunion par e-mail",
  sharing_email_send_via: "Envoyer via",
  sharing_email_from: "De",
  sharing_email_to: "À",
  sharing_email_cc: "Cc (facultatif)",
  sharing_email_subject: "Objet",
  sharing_email_message: "Message",
  sharing_email_message_hint:
    "Modifiez ce que vous voulez avant l'envoi. Les URL deviennent automatiquement des liens cliquables.",
  sharing_email_send: "Envoyer",
  sharing_email_sending: "Envoi…",
  sharing_email_sent: "E-mail envoyé.",
  sharing_email_send_failed: "Impossible d'envoyer l'e-mail. Veuillez réessayer.",
  sharing_email_invalid_recipients:
    "Veuillez saisir au moins une adresse e-mail de destinataire valide.",
  sharing_email_subject_required: "L'objet ne peut pas être vide.",
  sharing_email_message_required: "Le message ne peut pas être vide.",
  sharing_email_reconnect:
    "Chaque compte de messagerie connecté doit être reconnecté. Reconnectez Gmail ou Outlook dans Intégrations pour envoyer ce résumé.",
  sharing_download_started: "Téléchargement démarré",
  sharing_download_started_description: "Téléchargement du fichier vidéo...",
  sharing_download_progress: "Téléchargement du fichier vidéo... {percent} %",
  sharing_download_complete: "Téléchargement terminé",
  sharing_download_complete_description: "Vidéo téléchargée avec succès",
  sharing_download_error: "Erreur de téléchargement",
  // recording detail page: header, participants, action bar and card layout
  detail_page_not_found_title: "Enregistrement introuvable",
  detail_page_not_found_fallback: "Impossible de charger l'enregistrement",
  detail_page_back_to_dashboard: "Retour au tableau de bord",
  detail_page_untitled: "Réunion sans titre",
  detail_page_title_placeholder: "Titre de la réunion",
  detail_page_title_counter: "{count}/{max} caractères",
  detail_page_no_participants: "Aucun participant",
  detail_page_edit_participants: "Modifier les participants",
  detail_page_participant_placeholder: "Nom du participant",
  detail_page_remove_participant: "Retirer le participant",
  detail_page_add_participant_button: "+ Ajouter",
  detail_page_add_participant: "Ajouter un participant",
  detail_page_duplicate_participant: "Nom de participant en double",
  detail_page_save: "Enregistrer",
  detail_page_saving: "Enregistrement...",
  detail_page_cancel: "Annuler",
  detail_page_edit: "Modifier",
  detail_page_close_edit: "Fermer l'édition",
  detail_page_delete_sections: "Supprimer des sections",
  detail_page_cancel_section_deletions: "Annuler la suppression des sections",
  detail_page_save_changes: "Enregistrer les modifications",
  detail_page_confirm_section_deletions: "Confirmer la suppression des sections",
  detail_page_copy_link: "Copier le lien de la réunion",
  detail_page_email_summary: "Envoyer le résumé par e-mail",
  detail_page_delete_recording: "Supprimer l'enregistrement",
  detail_page_delete_title: "Supprimer {name}",
  detail_page_delete_title_unnamed: "Supprimer l'enregistrement",
  detail_page_delete_confirm: "Supprimer",
  detail_page_translate_locked_editing: "Terminez l'édition avant de choisir une traduction",
  detail_page_edit_locked_translation: "Retirez la traduction avant de modifier",
  detail_page_discard_title: "Abandonner les modifications non enregistrées ?",
  detail_page_discard_description:
    "Vos modifications de cet enregistrement n'ont pas été enregistrées.",
  detail_page_discard_confirm: "Abandonner",
  detail_page_keep_editing: "Continuer l'édition",
  detail_page_empty_title: "Aucun contenu de résumé à afficher.",
  detail_page_empty_hint:
    "Restaurez des sections ou passez à la vue vidéo et transcription pour continuer à explorer cet enregistrement.",
  restore_sections_title: "Ajouter des sections",
  restore_sections_all: "Tout restaurer",
  restore_sections_actionItems: "Actions à mener",
  restore_sections_video: "Vidéo",
  restore_sections_transcript: "Transcription",
  restore_sections_summarySection: "Résumé",
  restore_sections_segments: "Chapitres",
  restore_sections_conclusions: "Conclusions",
};
