import type { FrenchCatalogue } from "./en";

export const fr: FrenchCatalogue = {
  Dashboard: "Tableau de bord",
  recordings: "Enregistrements",
  integrations: "Intégrations",
  close: "Fermer",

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
  tag_show_more_title_many: "{count} d'autres étiquettes",
  tag_show_more_label_one: "Afficher {count} autre étiquette",
  tag_show_more_label_other: "Afficher {count} autres étiquettes",
  tag_show_more_label_many: "Afficher {count} d'autres étiquettes",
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
  unsent_recording_title: "Un enregistrement n'a jamais été envoyé",
  unsent_recording_description:
    "Le programme s'est arrêté pendant l'enregistrement de {file}. Il est conservé dans {folder} et n'a jamais été envoyé.",
  unsent_recording_upload: "Envoyer",
  unsent_recording_uploading: "Envoi de {file} pour son résumé...",
  unsent_recording_upload_failed: "{file} n'a pas pu être envoyé : {error}",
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
  meeting_assistant_audio_warning_microphone_changed:
    "Le microphone enregistre désormais depuis {device}",
  meeting_assistant_audio_warning_microphone_changed_unnamed:
    "Le microphone enregistre désormais depuis un autre appareil",
  meeting_assistant_audio_warning_microphone_lost:
    "Microphone perdu : du silence est enregistré jusqu'au branchement d'un microphone",
  meeting_assistant_audio_warning_microphone_back: "Microphone de retour : {device}",
  meeting_assistant_audio_warning_microphone_back_unnamed: "Microphone de retour",
  meeting_assistant_audio_warning_system_changed:
    "Le son du système est désormais enregistré depuis {device}",
  meeting_assistant_audio_warning_system_changed_unnamed:
    "Le son du système est désormais enregistré depuis une autre sortie",
  meeting_assistant_audio_warning_system_lost:
    "Son du système perdu : du silence est enregistré jusqu'au branchement d'une sortie audio",
  meeting_assistant_audio_warning_system_back: "Son du système de retour : {device}",
  meeting_assistant_audio_warning_system_back_unnamed: "Son du système de retour",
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
  recording_settings_live_captions: "Sous-titres en direct",
  recording_settings_live_captions_help:
    "Afficher une transcription en direct et sa traduction pendant les enregistrements d'écran, enregistrées à côté de l'enregistrement",
  recording_settings_live_captions_audio_only:
    "Disponible uniquement pour les enregistrements d'écran (MP4)",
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
  dashboard_search_no_match: "Aucune réunion ne correspond à votre recherche.",
  dashboard_search_clear: "Effacer la recherche",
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
  recording_meeting_count_many: "{count} de réunions",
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
  create_folder_name_too_long_one: "{count} caractère maximum",
  create_folder_name_too_long_other: "{count} caractères maximum",
  create_folder_name_too_long_many: "{count} de caractères maximum",
  create_folder_cancel: "ANNULER",
  create_folder_add: "AJOUTER",
  create_folder_adding: "AJOUT...",
  folders_picker_title: "Choisissez un dossier pour cette réunion :",
  folders_picker_loading: "Chargement des dossiers...",
  folders_picker_failed: "Échec du chargement des dossiers",
  folders_picker_cancel: "ANNULER",
  folders_picker_create: "CRÉER UN NOUVEAU DOSSIER",
  // analytics screen
  analytics_page_title: "Vos statistiques",
  analytics_page_subtitle:
    "Votre utilisation de QAI — réunions traitées, actions relevées et limites de votre forfait.",
  analytics_unavailable: "Indisponible",
  analytics_error_not_configured:
    "Le service de statistiques n'est pas configuré. Veuillez contacter le support.",
  analytics_error_load_insights: "Échec du chargement des statistiques",
  analytics_error_load_usage: "Échec du chargement de l'utilisation",
  analytics_plan_title: "Forfait et utilisation",
  analytics_plan_resets: "renouvellement le {date}",
  analytics_plan_cancels: "résilié en fin de période",
  analytics_usage_connectors: "Connecteurs activés",
  analytics_usage_meetings: "Réunions sur la période",
  analytics_usage_elapsed: "{pct}% de la période écoulée",
  analytics_usage_elapsed_exhaustion: "{pct}% de la période écoulée · {exhaustion}",
  analytics_exhaustion_within_limit: "en bonne voie pour rester dans la limite",
  analytics_exhaustion_today: "limite atteinte aujourd'hui à ce rythme",
  analytics_exhaustion_days_one: "à ce rythme, limite atteinte dans ~{count} jour",
  analytics_exhaustion_days_other: "à ce rythme, limite atteinte dans ~{count} jours",
  analytics_exhaustion_days_many: "à ce rythme, limite atteinte dans ~{count} de jours",
  analytics_first_run_tier1_title: "Vos statistiques commencent ici",
  analytics_first_run_tier1_body:
    "Enregistrez votre première réunion ou connectez un calendrier, et QAI commencera à suivre les tendances affichées sur cette page — réunions par semaine, actions, principaux collaborateurs, et plus encore.",
  analytics_first_run_tier2_title: "Vous n'avez pas encore commencé",
  analytics_first_run_tier2_body:
    "QAI est le plus utile après avoir traité quelques réunions. Importez un enregistrement existant, ou connectez un calendrier pour que les prochaines réunions soient capturées automatiquement.",
  analytics_first_run_tier3_title: "Rien n'est encore suivi",
  analytics_first_run_tier3_body:
    "Enregistrez une réunion ou connectez un calendrier — c'est tout ce dont QAI a besoin pour remplir cette page.",
  analytics_first_run_upload: "Importer un enregistrement",
  analytics_first_run_connect_calendar: "Connecter un calendrier",
  analytics_first_run_dismiss: "Ignorer",
  analytics_first_run_preview_heading: "Ce que vous verrez ici",
  analytics_first_run_preview_hours_title: "Heures couvertes",
  analytics_first_run_preview_hours_body: "Suivez le temps enregistré que QAI traite pour vous.",
  analytics_first_run_preview_cadence_title: "Rythme",
  analytics_first_run_preview_cadence_body:
    "Suivez l'évolution de vos réunions d'une semaine à l'autre.",
  analytics_first_run_preview_collaborators_title: "Principaux collaborateurs",
  analytics_first_run_preview_collaborators_body:
    "Voyez qui participe le plus souvent à vos réunions.",
  analytics_first_run_preview_action_items_title: "Actions",
  analytics_first_run_preview_action_items_body:
    "Découvrez ce qui a été attribué, et à quelle fréquence.",
  analytics_glance_title: "En un coup d'œil",
  analytics_glance_hours_label: "Heures couvertes (30 derniers j)",
  analytics_glance_hours_empty: "pas encore de durée — renseignée au fil des nouvelles réunions",
  analytics_glance_hours_detail_one: "{total} h au total · sur {count} enregistrement",
  analytics_glance_hours_detail_other: "{total} h au total · sur {count} enregistrements",
  analytics_glance_hours_detail_many: "{total} h au total · sur {count} d'enregistrements",
  analytics_glance_meetings_label: "Réunions (30 derniers j)",
  analytics_glance_meetings_delta: "{sign}{delta}% par rapport à la semaine dernière",
  analytics_glance_meetings_detail: "{total} au total · moy. {avg}/semaine",
  analytics_glance_action_items_label: "Actions",
  analytics_glance_action_items_detail: "{avg} par réunion · {pct}% des réunions",
  analytics_glance_streak_label: "Série en cours",
  analytics_glance_best_streak_one: "record : {count} semaine",
  analytics_glance_best_streak_other: "record : {count} semaines",
  analytics_glance_best_streak_many: "record : {count} de semaines",
  analytics_transcribed_intro: "QAI a transcrit environ",
  analytics_transcribed_words_one: "{count} mot",
  analytics_transcribed_words_other: "{count} mots",
  analytics_transcribed_words_many: "{count} de mots",
  analytics_transcribed_middle: "pour vous — soit environ",
  analytics_transcribed_pages_one: "{count} page",
  analytics_transcribed_pages_other: "{count} pages",
  analytics_transcribed_pages_many: "{count} de pages",
  analytics_transcribed_outro: "de notes que vous n'avez pas eu à écrire.",
  analytics_days_with_qai_one: "Vous utilisez QAI depuis {count} jour.",
  analytics_days_with_qai_other: "Vous utilisez QAI depuis {count} jours.",
  analytics_days_with_qai_many: "Vous utilisez QAI depuis {count} de jours.",
  analytics_best_week_one: "Meilleure semaine : {count} réunion le {date}.",
  analytics_best_week_other: "Meilleure semaine : {count} réunions le {date}.",
  analytics_best_week_many: "Meilleure semaine : {count} de réunions le {date}.",
  analytics_languages_handled: "Langues traitées :",
  analytics_cadence_title: "Rythme",
  analytics_cadence_subtitle_one: "Réunions par semaine, sur {count} semaine.",
  analytics_cadence_subtitle_other: "Réunions par semaine, sur {count} semaines.",
  analytics_cadence_subtitle_many: "Réunions par semaine, sur {count} de semaines.",
  analytics_cadence_point_one: "{date} : {count} réunion",
  analytics_cadence_point_other: "{date} : {count} réunions",
  analytics_cadence_point_many: "{date} : {count} de réunions",
  analytics_heatmap_title: "Quand vous vous réunissez",
  analytics_heatmap_subtitle:
    "Densité des réunions par jour de la semaine et par heure. Plus foncé = plus de réunions.",
  analytics_heatmap_day_sun: "Dim",
  analytics_heatmap_day_mon: "Lun",
  analytics_heatmap_day_tue: "Mar",
  analytics_heatmap_day_wed: "Mer",
  analytics_heatmap_day_thu: "Jeu",
  analytics_heatmap_day_fri: "Ven",
  analytics_heatmap_day_sat: "Sam",
  analytics_heatmap_cell_one: "{day} {hour}:00 — {count} réunion",
  analytics_heatmap_cell_other: "{day} {hour}:00 — {count} réunions",
  analytics_heatmap_cell_many: "{day} {hour}:00 — {count} de réunions",
  analytics_sources_title: "Réunions par source",
  analytics_sources_empty: "Aucune réunion enregistrée sur cette période.",
  analytics_collaborators_title: "Principaux collaborateurs",
  analytics_collaborators_meetings_one: "{count} réunion",
  analytics_collaborators_meetings_other: "{count} réunions",
  analytics_collaborators_meetings_many: "{count} de réunions",
  analytics_collaborators_empty:
    "Aucun collaborateur détecté — QAI les extrait des participants aux réunions.",
  analytics_tags_title: "Principales étiquettes",
  analytics_tags_empty: "Aucune étiquette appliquée.",
  analytics_folders_title: "Répartition par dossier",
  analytics_folders_empty: "Les enregistrements n'ont pas encore été classés en dossiers.",
  analytics_topics_title: "Sujets récurrents",
  analytics_topics_empty: "Pas encore assez de résumés pour détecter des thèmes récurrents.",
  analytics_source_rate_title: "Actions par réunion, par source",
  analytics_source_rate_column_source: "Source",
  analytics_source_rate_column_meetings: "Réunions",
  analytics_source_rate_column_action_items: "Actions",
  analytics_source_rate_column_average: "Moy./réunion",
  analytics_source_rate_empty: "Il faut plus de réunions de sources différentes pour comparer.",
  analytics_shares_title: "Partages vers les intégrations",
  analytics_shares_count_one: "{count} partage sur cette période",
  analytics_shares_count_other: "{count} partages sur cette période",
  analytics_shares_count_many: "{count} de partages sur cette période",
  analytics_shares_empty:
    "Vous n'avez encore partagé aucun résumé vers une intégration. Configurez-en une dans Intégrations.",
  analytics_shares_avg_time: "Délai moyen entre la réunion et le premier partage :",
  analytics_recommendations_title: "Connecteurs à ajouter",
  analytics_recommendations_users_one: "{count} utilisateur l'a",
  analytics_recommendations_users_other: "{count} utilisateurs l'ont",
  analytics_recommendations_users_many: "{count} d'utilisateurs l'ont",
  analytics_recommendations_empty:
    "Rien à suggérer pour l'instant. Parcourez les intégrations pour voir ce que QAI peut connecter.",
  analytics_source_upload: "Import",
  analytics_source_meeting: "Réunion",
  analytics_source_other: "Autre",

  // live caption and translation panels of the meeting screen
  caption_panel_title: "Sous-titres en direct",
  caption_connecting: "Connexion au service de sous-titres…",
  caption_reconnecting: "Reconnexion…",
  caption_unavailable: "Sous-titres indisponibles",
  caption_listening: "À l'écoute de l'audio…",
  caption_ended: "Les sous-titres en direct sont terminés",
  toast_caption_error_title: "Erreur des sous-titres en direct",
  toast_caption_error_description: "Impossible de se connecter au service de sous-titres",
  toast_caption_reconnecting_title: "Reconnexion des sous-titres en direct",
  toast_caption_reconnecting_description:
    "Mise à jour de la langue de traduction. Les sous-titres reprendront sous peu.",
  translation_panel_title: "Traduction en direct",
  translation_choose_language: "Choisissez votre langue...",
  translation_clear_language: "Effacer la langue de traduction",
  translation_waiting: "En attente de sous-titres à traduire...",
  toast_translation_error_title: "Erreur de traduction",
  toast_translation_error_description:
    "Impossible de mettre à jour la langue de la traduction en direct. Veuillez réessayer.",
  // settings screen and subscription view
  settings_sidebar_my_account: "Mon compte",
  settings_sidebar_privacy_security: "Confidentialité et sécurité",
  settings_sidebar_notifications: "Notifications",
  settings_sidebar_tags: "Étiquettes",
  settings_sidebar_appearance: "Apparence",
  settings_sidebar_about: "À propos",
  settings_account_title: "Mon compte",
  settings_account_personal_info_heading: "Informations personnelles",
  settings_account_edit_aria_label: "Modifier les informations personnelles",
  settings_account_edit_title: "Modifier",
  settings_account_first_name_label: "Prénom",
  settings_account_last_name_label: "Nom",
  settings_account_email_label: "E-mail",
  settings_account_validation_first_name_max: "Le prénom doit comporter moins de 100 caractères",
  settings_account_validation_last_name_max: "Le nom doit comporter moins de 100 caractères",
  settings_account_save: "Enregistrer",
  settings_account_saving: "Enregistrement…",
  settings_account_cancel: "Annuler",
  settings_account_toast_profile_updated_title: "Profil mis à jour",
  settings_account_toast_profile_updated_description: "Votre nom a été enregistré.",
  settings_account_toast_profile_failed_title: "Échec de la mise à jour du profil",
  settings_account_toast_profile_failed_fallback: "Une erreur s'est produite. Veuillez réessayer.",
  settings_account_data_region_heading: "Région des données",
  settings_account_data_region_description:
    "L'endroit où vos enregistrements, transcriptions et résumés sont stockés sur les serveurs de Quorvel.",
  settings_account_region_default: "Par défaut",
  settings_account_region_eu: "Union européenne",
  settings_account_region_us: "États-Unis",
  settings_account_region_apac: "Asie-Pacifique",
  settings_account_data_region_change_prefix: "Besoin de vos données dans une autre région ?",
  settings_account_data_region_change_link: "Contactez le support par e-mail",
  settings_account_data_region_change_suffix: "et nous vous aiderons à les déplacer.",
  settings_account_data_region_mailto_subject: "Demande de migration de région des données",
  settings_account_toast_mailto_failed_title: "Impossible d'ouvrir la messagerie",
  settings_account_toast_mailto_failed_description: "Écrivez-nous à {email}",
  settings_account_delete_heading: "Supprimer le compte",
  settings_account_delete_description:
    "Supprimez définitivement votre compte ainsi que tous ses enregistrements, transcriptions et résumés. Cette action est irréversible.",
  settings_account_delete_button: "Supprimer le compte",
  settings_account_delete_confirm_question: "Voulez-vous vraiment supprimer votre compte ?",
  settings_account_delete_confirm_yes: "Oui, j'en suis sûr",
  settings_account_delete_confirm_no: "Non, annuler",
  settings_account_delete_confirm_close: "Fermer",
  settings_account_toast_account_deleted_title: "Compte supprimé",
  settings_account_toast_account_deleted_description:
    "Votre compte a été supprimé. Vous allez être déconnecté.",
  settings_account_toast_account_delete_failed_title: "Impossible de supprimer le compte",
  settings_account_toast_account_delete_failed_fallback:
    "Une erreur s'est produite. Veuillez réessayer.",
  settings_privacy_title: "Confidentialité et sécurité",
  settings_privacy_change_password_heading: "Changer le mot de passe",
  settings_privacy_oauth_note:
    "Vous vous êtes connecté avec {provider} : il n'y a donc pas de mot de passe à changer ici. Gérez votre mot de passe depuis votre compte {provider}.",
  settings_privacy_field_current_password: "Mot de passe actuel",
  settings_privacy_field_new_password: "Nouveau mot de passe",
  settings_privacy_field_confirm_password: "Confirmer le nouveau mot de passe",
  settings_privacy_validation_current_password_required: "Saisissez votre mot de passe actuel",
  settings_privacy_validation_new_password_required: "Saisissez un nouveau mot de passe",
  settings_privacy_validation_min_length_one: "Utilisez au moins {count} caractère",
  settings_privacy_validation_min_length_other: "Utilisez au moins {count} caractères",
  settings_privacy_validation_min_length_many: "Utilisez au moins {count} de caractères",
  settings_privacy_validation_must_differ:
    "Le nouveau mot de passe doit être différent de l'actuel",
  settings_privacy_validation_confirm_required: "Confirmez votre nouveau mot de passe",
  settings_privacy_validation_passwords_mismatch: "Les mots de passe ne correspondent pas",
  settings_privacy_password_hint_one: "Au moins {count} caractère.",
  settings_privacy_password_hint_other: "Au moins {count} caractères.",
  settings_privacy_password_hint_many: "Au moins {count} de caractères.",
  settings_privacy_show_password: "Afficher le mot de passe",
  settings_privacy_hide_password: "Masquer le mot de passe",
  settings_privacy_update_password: "Mettre à jour le mot de passe",
  settings_privacy_updating: "Mise à jour…",
  settings_privacy_toast_password_updated_title: "Mot de passe mis à jour",
  settings_privacy_toast_password_updated_description:
    "Utilisez votre nouveau mot de passe lors de votre prochaine connexion.",
  settings_privacy_toast_password_failed_title: "Impossible de mettre à jour le mot de passe",
  settings_privacy_toast_password_failed_fallback: "Une erreur s'est produite. Veuillez réessayer.",
  settings_privacy_data_export_heading: "Export des données",
  settings_privacy_data_export_description:
    "Obtenez une copie de vos enregistrements, transcriptions et résumés.",
  settings_privacy_data_export_button: "Demander un export des données",
  settings_privacy_data_export_footnote:
    "La demande ouvre un e-mail à {email} ; nous répondons sous quelques jours ouvrés.",
  settings_privacy_toast_mailto_failed_title: "Impossible d'ouvrir la messagerie",
  settings_privacy_toast_mailto_failed_description: "Écrivez-nous à {email}",
  settings_privacy_crash_reporting_heading: "Rapports de plantage et d'erreurs",
  settings_privacy_crash_reporting_description:
    "Envoyez des rapports d'erreurs anonymes pour nous aider à trouver et corriger les problèmes plus vite.",
  settings_privacy_crash_reporting_toggle_label: "Envoyer les rapports de plantage et d'erreurs",
  settings_privacy_analytics_heading: "Statistiques d'utilisation",
  settings_privacy_analytics_description:
    "Partagez des données d'utilisation anonymes pour nous aider à améliorer Quorvel AI.",
  settings_privacy_analytics_toggle_label: "Partager les statistiques d'utilisation",
  settings_notifications_title: "Notifications",
  settings_notifications_subtitle:
    "Recevez des notifications sur le bureau quand QAI a du nouveau pour vous — inutile de surveiller le tableau de bord.",
  settings_notifications_permission_heading: "Autorisation",
  settings_notifications_permission_granted: "Accordée",
  settings_notifications_permission_denied: "Refusée",
  settings_notifications_permission_unavailable: "Indisponible",
  settings_notifications_permission_default: "Pas encore demandée",
  settings_notifications_permission_granted_hint:
    "Quorvel AI peut afficher des notifications sur le bureau.",
  settings_notifications_permission_denied_hint:
    "Les notifications sont bloquées. Autorisez-les pour Quorvel AI dans les paramètres de notification de votre bureau.",
  settings_notifications_permission_unavailable_hint:
    "Les notifications sur le bureau ne sont pas disponibles ici.",
  settings_notifications_permission_default_hint:
    "Autorisez les notifications pour savoir quand vos résumés sont prêts.",
  settings_notifications_enable: "Activer",
  settings_notifications_asking: "Demande en cours…",
  settings_notifications_open_windows_settings: "Ouvrir les paramètres de notification",
  settings_notifications_what_to_notify: "Ce qui doit me être notifié",
  settings_notifications_toggle_hint:
    "Activez ou désactivez chaque type de notification. Les changements sont enregistrés automatiquement.",
  settings_notifications_permission_required_hint:
    "Les notifications n'apparaissent qu'une fois l'autorisation accordée.",
  settings_notifications_summary_ready_label: "Résumé prêt",
  settings_notifications_summary_ready_description:
    "Quand un enregistrement a été transcrit et résumé.",
  settings_notifications_recording_failed_label: "L'enregistrement n'a pas pu être traité",
  settings_notifications_recording_failed_description:
    "Quand le traitement d'un enregistrement échoue.",
  settings_notifications_upload_complete_label: "Importation terminée",
  settings_notifications_upload_complete_description:
    "Quand l'importation d'une réunion est terminée.",
  settings_notifications_toggle_aria: "Activer ou désactiver {label}",
  settings_appearance_title: "Apparence",
  settings_appearance_subtitle:
    "Choisissez l'apparence de Quorvel AI. Le changement s'applique immédiatement à toutes les pages.",
  settings_appearance_theme_heading: "Thème",
  settings_appearance_light_label: "Clair",
  settings_appearance_light_description: "Surfaces claires, texte sombre.",
  settings_appearance_dark_label: "Sombre",
  settings_appearance_dark_description: "Surfaces sombres, plus reposantes le soir.",
  settings_appearance_system_label: "Système",
  settings_appearance_system_description: "Suit le réglage de votre bureau.",
  settings_about_title: "À propos",
  settings_about_version_label: "Version {version}",
  settings_about_system_info_title: "Informations système",
  settings_about_system_info_platform: "Plateforme",
  settings_about_system_info_account: "Compte",
  settings_about_system_info_recordings_dir: "Dossier des enregistrements",
  settings_about_system_info_unknown_platform: "Inconnue",
  settings_about_system_info_open_recordings_dir_aria_label:
    "Ouvrir le dossier des enregistrements",
  settings_about_system_info_open_recordings_dir_title: "Ouvrir dans le gestionnaire de fichiers",
  settings_about_show_info: "Afficher les infos",
  settings_about_email_support: "Écrire au support",
  settings_about_legal_title: "Mentions légales et support",
  settings_about_legal_terms: "Conditions d'utilisation",
  settings_about_legal_privacy: "Politique de confidentialité",
  settings_about_legal_changelog: "Nouveautés / Journal des modifications",
  settings_about_legal_oss: "Licences open source",
  settings_about_copyright: "© {year} {company}. Tous droits réservés.",
  settings_about_toast_open_folder_failed_title: "Impossible d'ouvrir le dossier",
  settings_about_toast_mailto_failed_title: "Impossible d'ouvrir la messagerie",
  settings_about_toast_mailto_failed_description:
    "Écrivez-nous à {email} (les infos de diagnostic sont dans votre presse-papiers).",
  settings_about_diagnostic_title: "Infos de diagnostic",
  settings_about_diagnostic_description:
    "Communiquez ces informations au support pour nous aider à examiner un problème.",
  settings_about_diagnostic_close_aria_label: "Fermer les infos de diagnostic",
  settings_about_diagnostic_copy: "Copier",
  settings_about_diagnostic_copied: "Copié",
  settings_about_toast_diag_copied_title: "Infos de diagnostic copiées",
  settings_about_toast_diag_copied_description: "Collez-les dans votre e-mail au support.",
  settings_about_toast_diag_copy_failed_title: "Impossible de copier",
  settings_about_toast_diag_copy_failed_description:
    "Sélectionnez le texte et copiez-le à la main.",
  settings_about_licenses_title: "Licences open source",
  settings_about_licenses_intro:
    "Quorvel AI repose sur ces composants open source. Sélectionnez-en un pour ouvrir la page du projet.",
  settings_about_licenses_footer:
    "La liste complète des composants et le texte de leurs licences accompagnent le code source du programme.",
  settings_subscription_title: "Mon abonnement",
  settings_subscription_subtitle:
    "Consultez votre formule actuelle et votre calendrier de facturation.",
  settings_subscription_loading: "Chargement de l'abonnement...",
  settings_subscription_load_failed_title: "Impossible de charger l'abonnement",
  settings_subscription_unknown_error: "Erreur inconnue",
  settings_subscription_unreadable_answer:
    "Le service d'abonnement a envoyé une réponse illisible.",
  settings_subscription_try_again: "Réessayer",
  settings_subscription_none_title: "Aucun abonnement actif",
  settings_subscription_none_description:
    "Vous utilisez actuellement l'offre gratuite. Rendez-vous sur l'application web pour choisir une formule.",
  settings_subscription_current_plan: "Formule actuelle",
  settings_subscription_plan_unknown: "Formule inconnue",
  settings_subscription_status_ends_at_period_close: "Prend fin à la clôture de la période",
  settings_subscription_status_active: "Actif",
  settings_subscription_status_trial: "Essai",
  settings_subscription_status_canceled: "Annulé",
  settings_subscription_status_past_due: "En retard de paiement",
  settings_subscription_status_expired: "Expiré",
  settings_subscription_status_unknown: "Inconnu",
  settings_subscription_billing_cycle: "Cycle de facturation",
  settings_subscription_billing_annual: "Annuel",
  settings_subscription_billing_monthly: "Mensuel",
  settings_subscription_started_on: "Commencé le",
  settings_subscription_next_billing: "Prochaine facturation",
  settings_subscription_access_ends: "Fin de l'accès",
  settings_subscription_web_callout:
    "Pour passer à une formule supérieure ou inférieure, ou annuler votre abonnement, rendez-vous sur l'application web.",
  settings_subscription_open_in_web: "Ouvrir l'application web",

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

  // recording detail: section cards
  detail_cards_action_items_title: "Actions à mener",
  detail_cards_summary_title: "Résumé",
  detail_cards_conclusions_title: "Conclusions",
  detail_cards_chapters_title: "Chapitrage",
  detail_cards_transcript_title: "Transcription",
  detail_cards_video_title: "Vidéo",
  detail_cards_ai_generated: "Généré par IA",
  detail_cards_expand: "Déplier la section",
  detail_cards_collapse: "Replier la section",
  detail_cards_save_changes: "Enregistrer les modifications",
  detail_cards_edit_section: "Modifier cette section",
  detail_cards_delete_section: "Supprimer la section",
  detail_cards_download_video: "Télécharger la vidéo",
  action_items_copy_row: "{assignee} : {tasks} (Échéance : {deadline})",
  detail_cards_mark_complete: "Marquer la tâche comme terminée",
  detail_cards_mark_incomplete: "Marquer la tâche comme non terminée",
  detail_cards_not_assigned: "Non attribuée",
  detail_cards_no_action_items: "Aucune action trouvée",
  detail_cards_sort_toggle: "Trier par nom ou par date",
  detail_cards_sort_hide: "Masquer les options de tri",
  detail_cards_sort_none: "Aucun élément à trier",
  detail_cards_sort_group: "Trier les actions",
  detail_cards_sort_name: "Nom",
  detail_cards_sort_date: "Date",
  detail_cards_person_label: "Responsable",
  detail_cards_person_placeholder: "Nom du responsable",
  detail_cards_tasks_label: "Tâches",
  detail_cards_deadline_label: "Échéance",
  detail_cards_deadline_placeholder: "AAAA-MM-JJ",
  detail_cards_no_description: "Aucune description de résumé disponible.",
  detail_cards_no_key_points: "Aucun point clé disponible.",
  detail_cards_description_placeholder: "Saisissez la description du résumé...",
  detail_cards_key_point_placeholder: "Saisissez un point clé...",
  detail_cards_no_transcript: "Aucune transcription disponible",
  detail_cards_no_transcript_detail:
    "La transcription de cet enregistrement n'est pas encore disponible.",
  detail_cards_transcript_meta_one: "Généré automatiquement • {count} intervenant",
  detail_cards_transcript_meta_other: "Généré automatiquement • {count} intervenants",
  detail_cards_transcript_meta_many: "Généré automatiquement • {count} d'intervenants",
  detail_cards_video_meta_one: "Enregistrement • {count} participant",
  detail_cards_video_meta_other: "Enregistrement • {count} participants",
  detail_cards_video_meta_many: "Enregistrement • {count} de participants",
  detail_cards_loading_media: "Chargement du média...",
  detail_cards_video_unsupported: "Votre navigateur ne prend pas en charge la balise vidéo.",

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
  sharing_download_complete_in_folder: "Vidéo téléchargée avec succès dans {folder}",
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

  // desktop notifications
  notification_summary_ready_title: "Résumé prêt",
  notification_summary_ready_body: "Votre enregistrement « {name} » a été transcrit et résumé.",
  notification_recording_failed_title: "Impossible de traiter l'enregistrement",
  notification_recording_failed_body:
    "Votre enregistrement « {name} » a échoué. Cliquez pour voir ce qui s'est passé.",
  notification_recording_fallback_name: "votre enregistrement",
  notification_prompt_title: "Recevoir des notifications sur le bureau ?",
  notification_prompt_description:
    "Nous vous préviendrons quand les résumés seront prêts, pour que vous n'ayez pas à vérifier sans cesse le tableau de bord.",
  notification_prompt_enable: "Activer",
  // the updater's banner and card
  updater_banner_title: "Mise à jour disponible",
  updater_banner_message: "La version {version} est prête à être installée.",
  updater_banner_install_now: "Installer maintenant",
  updater_banner_whats_new: "Nouveautés",
  updater_banner_later: "Plus tard",
  updater_settings_installing: "Installation… {percent} %",
  updater_settings_status_checking: "Recherche de mises à jour…",
  updater_settings_status_up_to_date: "Vous utilisez la dernière version.",
  updater_settings_status_available: "La version {version} est disponible.",
  updater_settings_status_error: "Impossible de rechercher les mises à jour. Veuillez réessayer.",
  updater_settings_check_button: "Rechercher des mises à jour",
  updater_install_failed_title: "Impossible d'installer la mise à jour",
  updater_settings_status_install_error:
    "Impossible d'installer la mise à jour. Veuillez réessayer.",
  updater_restart_title: "Mise à jour installée",
  updater_restart_message:
    "La version {version} est installée. Redémarrez Quorvel AI pour terminer la mise à jour.",
  // the About tab's updates card
  settings_about_updates_title: "Mises à jour",
  settings_about_updates_status_description:
    "Les mises à jour automatiques ne sont pas encore activées sur cette version. Consultez le journal des modifications pour télécharger la dernière version.",
  settings_about_updates_view_changelog: "Voir le journal des modifications",
  settings_about_toast_open_link_failed_title: "Impossible d'ouvrir le lien",
  settings_about_toast_open_link_failed_description: "Essayez de copier l'URL manuellement.",
  // integrations: catalogue texts, test explanations and failures, request fallbacks
  iv2_category_calendar: "Agenda",
  iv2_category_communication: "Messagerie",
  iv2_category_pm: "Gestion de projet",
  iv2_category_crm: "CRM et ventes",
  iv2_category_customer_support: "Support client",
  iv2_category_storage: "Stockage et documents",
  iv2_category_email: "E-mail",
  iv2_category_other: "Autres",
  integration_default_description:
    "Cette intégration simplifie votre façon de travailler et améliore votre productivité.",
  google_calendar_description:
    "Synchronise les réunions de votre Google Agenda pour que Quorvel AI sache ce qui arrive.",
  outlook_calendar_description:
    "Synchronise les réunions de votre agenda Outlook pour que Quorvel AI sache ce qui arrive.",
  slack_description:
    "Après chaque réunion enregistrée, publie un résumé structuré dans le canal Slack de votre choix.",
  microsoft_teams_description:
    "Après chaque réunion enregistrée, publie un résumé structuré dans le canal Teams de votre choix.",
  discord_description:
    "Après chaque réunion enregistrée, publie un résumé dans le canal Discord de votre choix.",
  asana_description:
    "Transforme les actions de chaque réunion en tâches Asana dans le projet de votre choix.",
  monday_description:
    "Ajoute les actions de chaque réunion comme éléments du tableau monday.com de votre choix.",
  trello_description:
    "Crée des cartes Trello à partir des actions de chaque réunion dans la liste de votre choix.",
  jira_description:
    "Crée des tickets Jira à partir des actions de chaque réunion dans le projet de votre choix.",
  clickup_description:
    "Crée des tâches ClickUp à partir des actions de chaque réunion dans la liste de votre choix.",
  notion_description:
    "Enregistre le résumé de chaque réunion comme page sous la page Notion de votre choix.",
  confluence_description:
    "Publie le résumé de chaque réunion comme page dans l'espace Confluence de votre choix.",
  salesforce_description:
    "Consigne les résumés et les suivis des réunions sur les contacts et opportunités Salesforce correspondants.",
  hubspot_description:
    "Consigne les résumés en notes et les suivis en tâches sur les fiches HubSpot correspondantes.",
  pipedrive_description:
    "Ajoute les résumés en notes et les actions en activités sur les affaires Pipedrive correspondantes.",
  zoho_description:
    "Consigne les résumés et les suivis des réunions sur les contacts et affaires Zoho CRM correspondants.",
  freshsales_description:
    "Consigne les résumés et les suivis des réunions sur les contacts et affaires Freshsales correspondants.",
  apollo_description:
    "Ajoute les résumés des réunions en notes sur les contacts Apollo correspondants.",
  clay_description:
    "Envoie le résumé et les actions de chaque réunion vers votre table Clay par un webhook.",
  attio_description:
    "Consigne les résumés en notes sur les personnes, entreprises et affaires Attio correspondantes.",
  zendesk_description:
    "Ajoute les résumés des réunions en notes internes sur les tickets Zendesk correspondants.",
  google_docs_description:
    "Enregistre le résumé de chaque réunion comme Google Doc dans le dossier Drive de votre choix.",
  sharepoint_description:
    "Enregistre le résumé de chaque réunion comme document dans le dossier SharePoint de votre choix.",
  dropbox_description:
    "Enregistre le résumé de chaque réunion comme document dans le dossier Dropbox de votre choix.",
  box_description:
    "Enregistre le résumé de chaque réunion comme document dans le dossier Box de votre choix.",
  gmail_description:
    "Après chaque réunion enregistrée, envoie un e-mail de résumé mis en forme depuis votre propre adresse Gmail au destinataire de votre choix.",
  outlook_email_description:
    "Après chaque réunion enregistrée, envoie un e-mail de résumé mis en forme depuis votre propre adresse Outlook au destinataire de votre choix.",
  aircall_description:
    "Importe vos appels Aircall dans Quorvel AI pour qu'ils soient transcrits et résumés comme des réunions.",
  linear_description:
    "Crée des tickets Linear à partir des actions de chaque réunion dans l'équipe de votre choix.",
  zapier_description:
    "Envoie le résumé de chaque réunion vers un webhook Zapier pour lancer vos propres automatisations.",
  iv2_drawer_description_salesforce:
    "Connectez Salesforce pour consigner chaque réunion enregistrée sur les bonnes fiches : un résumé sur le contact et l'opportunité correspondants, et une tâche de suivi par action.",
  iv2_drawer_description_hubspot:
    "Connectez HubSpot pour consigner chaque réunion enregistrée sur les bonnes fiches : une note de résumé sur le contact, l'entreprise ou l'affaire correspondants, et une tâche par action.",
  iv2_drawer_description_zoho:
    "Connectez Zoho CRM pour consigner chaque réunion enregistrée sur le contact ou l'affaire correspondants, avec une note de résumé et une tâche par action.",
  iv2_drawer_description_freshsales:
    "Connectez Freshsales avec le sous-domaine et la clé API de votre compte pour consigner le résumé et les actions de chaque réunion sur le contact ou l'affaire correspondants.",
  iv2_drawer_description_zendesk:
    "Connectez Zendesk avec votre sous-domaine, votre e-mail et votre jeton API pour ajouter le résumé de chaque réunion en note interne sur le ticket correspondant.",
  iv2_drawer_description_apollo:
    "Connectez Apollo avec une clé API pour ajouter le résumé de chaque réunion en note sur le contact correspondant.",
  iv2_drawer_description_attio:
    "Connectez Attio pour consigner le résumé de chaque réunion en note sur la personne, l'entreprise ou l'affaire correspondantes.",
  iv2_drawer_description_clay:
    "Connectez Clay avec l'adresse webhook de votre table pour y envoyer le résumé, les participants et les actions de chaque réunion.",
  iv2_drawer_description_zapier:
    "Connectez Zapier avec une adresse de webhook pour envoyer le résumé de chaque réunion à votre Zap et lancer l'automatisation de votre choix.",
  iv2_disconnect_description:
    "Les résumés déjà envoyés vers votre destination ne changent pas ; seules les prochaines réunions ne seront plus exportées. Vous pouvez vous reconnecter à tout moment.",
  iv2_disconnect_copy_google_calendar:
    "Quorvel AI cesse de lire votre Google Agenda : les prochaines réunions n'apparaissent plus ici. Les enregistrements passés restent tels quels.",
  iv2_disconnect_copy_outlook_calendar:
    "Quorvel AI cesse de lire votre agenda Outlook : les prochaines réunions n'apparaissent plus ici. Les enregistrements passés restent tels quels.",
  iv2_disconnect_copy_slack:
    "Les résumés ne sont plus publiés dans votre canal Slack. Les messages déjà publiés restent dans Slack.",
  iv2_disconnect_copy_microsoft_teams:
    "Les résumés ne sont plus publiés dans votre canal Teams. Les messages déjà publiés restent dans Teams.",
  iv2_disconnect_copy_notion:
    "Les nouveaux résumés n'apparaissent plus dans Notion. Les pages déjà créées restent dans votre espace de travail.",
  iv2_disconnect_copy_google_docs:
    "Les nouveaux résumés ne sont plus enregistrés dans Google Docs. Les documents déjà créés restent dans votre Drive.",
  iv2_disconnect_copy_gmail:
    "Les e-mails de résumé ne sont plus envoyés depuis votre adresse Gmail. Les e-mails déjà envoyés ne sont pas concernés.",
  iv2_disconnect_copy_outlook_email:
    "Les e-mails de résumé ne sont plus envoyés depuis votre adresse Outlook. Les e-mails déjà envoyés ne sont pas concernés.",
  iv2_test_copy_default:
    "Envoie un élément réel mais sans conséquence vers votre destination pour vérifier l'intégration.",
  iv2_test_cleanup_hint:
    " L'exemple reste dans votre destination ; supprimez-le vous-même quand vous avez terminé.",
  iv2_test_copy_gmail:
    "Crée un brouillon non envoyé dans le dossier Brouillons de Gmail pour prévisualiser le format de l'e-mail. Rien n'est remis tant que vous (ou un véritable export de réunion) ne l'envoyez pas.",
  iv2_test_copy_outlook_email:
    "Crée un brouillon non envoyé dans le dossier Brouillons d'Outlook pour prévisualiser le format de l'e-mail. Rien n'est remis tant que vous (ou un véritable export de réunion) ne l'envoyez pas.",
  iv2_test_copy_jira:
    "Crée un epic et une tâche dans votre projet Jira pour vérifier l'intégration.",
  iv2_test_copy_google_docs:
    "Crée un court document de test dans le dossier Drive choisi pour vérifier où arrivent les résumés.",
  iv2_test_copy_google_calendar:
    "Lit la liste de vos agendas et vos prochains événements pour confirmer que Quorvel AI voit vos réunions. Rien n'est modifié.",
  iv2_test_copy_outlook_calendar:
    "Lit vos agendas Outlook et vos prochains événements pour confirmer que Quorvel AI voit vos réunions. Rien n'est modifié.",
  iv2_test_copy_notion:
    "Crée une page de test sous la page Notion choisie pour voir à quoi ressemblent les résumés.",
  iv2_test_copy_slack: "Publie un message de test dans le canal Slack choisi.",
  iv2_test_copy_discord: "Publie un message de test dans le canal Discord choisi.",
  iv2_test_copy_microsoft_teams: "Publie un message de test dans le canal Teams choisi.",
  iv2_test_copy_asana: "Crée une tâche de test dans le projet Asana choisi.",
  iv2_test_copy_linear: "Crée un ticket de test dans l'équipe Linear choisie.",
  iv2_test_copy_monday: "Crée un élément de test sur le tableau monday.com choisi.",
  iv2_test_copy_trello: "Crée une carte de test dans la liste Trello choisie.",
  iv2_test_copy_clickup: "Crée une tâche de test dans la liste ClickUp choisie.",
  iv2_test_copy_pipedrive: "Ajoute une note de test dans Pipedrive pour vérifier la connexion.",
  iv2_test_copy_salesforce: "Consigne une note de test dans Salesforce pour vérifier la connexion.",
  iv2_test_copy_hubspot: "Crée une note de test dans HubSpot pour vérifier la connexion.",
  iv2_test_copy_zoho: "Crée une note de test dans Zoho CRM pour vérifier la connexion.",
  iv2_test_copy_freshsales: "Crée une note de test dans Freshsales pour vérifier la connexion.",
  iv2_test_copy_zendesk: "Ajoute une note interne de test dans Zendesk pour vérifier la connexion.",
  iv2_test_copy_apollo: "Crée une note de test dans Apollo pour vérifier la connexion.",
  iv2_test_copy_attio: "Crée une note de test dans Attio pour vérifier la connexion.",
  iv2_test_copy_clay: "Envoie une réunion d'exemple vers votre webhook Clay.",
  iv2_test_copy_zapier: "Envoie une réunion d'exemple vers votre webhook Zapier.",
  iv2_test_copy_aircall:
    "Vérifie que Quorvel AI peut lire votre compte Aircall avec les clés saisies.",
  iv2_test_copy_confluence: "Crée une page de test dans l'espace Confluence choisi.",
  iv2_test_copy_dropbox: "Enregistre un court document de test dans le dossier Dropbox choisi.",
  iv2_test_copy_box: "Enregistre un court document de test dans le dossier Box choisi.",
  iv2_test_copy_sharepoint:
    "Enregistre un court document de test dans le dossier SharePoint choisi.",
  iv2_scope_reassurance_google_calendar:
    "Accès en lecture seule : nous listons vos agendas et lisons le détail des événements. Nous ne pouvons ni créer, ni modifier, ni supprimer d'événement.",
  iv2_scope_reassurance_outlook_calendar:
    "Accès en lecture seule : nous listons vos agendas Outlook et lisons le détail des événements. Nous ne pouvons ni créer, ni modifier, ni supprimer d'événement.",
  iv2_scope_reassurance_salesforce:
    "Nous ajoutons seulement des notes et des tâches aux fiches liées à une réunion. Nous ne supprimons ni n'écrasons jamais vos données Salesforce.",
  iv2_scope_reassurance_hubspot:
    "Nous ajoutons seulement des notes et des tâches aux fiches liées à une réunion. Nous ne supprimons ni n'écrasons jamais vos données HubSpot.",
  iv2_scope_reassurance_zoho:
    "Nous ajoutons seulement des notes et des tâches aux fiches liées à une réunion. Nous ne supprimons ni n'écrasons jamais vos données Zoho CRM.",
  iv2_scope_reassurance_freshsales:
    "Votre clé API est transmise une seule fois à notre service, qui la conserve chiffrée. Nous ajoutons seulement des notes et des tâches et ne supprimons jamais vos données Freshsales.",
  iv2_scope_reassurance_zendesk:
    "Votre jeton API est transmis une seule fois à notre service, qui le conserve chiffré. Nous ajoutons seulement des notes internes, sans jamais changer l'état d'un ticket ni rien supprimer.",
  iv2_scope_reassurance_apollo:
    "Votre clé API est transmise une seule fois à notre service, qui la conserve chiffrée. Nous ajoutons seulement des notes et ne supprimons jamais vos données Apollo.",
  iv2_scope_reassurance_attio:
    "Nous ajoutons seulement des notes aux fiches liées à une réunion. Nous ne supprimons ni n'écrasons jamais vos données Attio.",
  iv2_scope_reassurance_clay:
    "Nous envoyons seulement les données des réunions à l'adresse webhook que vous saisissez ; nous ne pouvons rien lire ni modifier d'autre dans Clay.",
  iv2_scope_reassurance_zapier:
    "Nous envoyons seulement les données des réunions à l'adresse webhook que vous saisissez ; nous ne pouvons rien lire ni modifier d'autre dans Zapier.",
  iv2_trigger_hint_hubspot:
    "Après chaque réunion enregistrée, publie dans HubSpot une note de résumé et une tâche par action, associées au contact, à l'entreprise ou à l'affaire correspondants.",
  iv2_trigger_hint_salesforce:
    "Après chaque réunion enregistrée, consigne un résumé et une tâche par action sur le contact et l'opportunité Salesforce correspondants.",
  iv2_trigger_hint_zoho:
    "Après chaque réunion enregistrée, ajoute une note de résumé et une tâche par action au contact ou à l'affaire Zoho CRM correspondants.",
  iv2_trigger_hint_freshsales:
    "Après chaque réunion enregistrée, ajoute une note de résumé et une tâche par action au contact ou à l'affaire Freshsales correspondants.",
  iv2_trigger_hint_zendesk:
    "Après chaque réunion enregistrée, ajoute un résumé en note interne sur le ticket Zendesk correspondant.",
  iv2_trigger_hint_apollo:
    "Après chaque réunion enregistrée, ajoute une note de résumé au contact Apollo correspondant.",
  iv2_trigger_hint_attio:
    "Après chaque réunion enregistrée, ajoute une note de résumé à la personne, l'entreprise ou l'affaire Attio correspondantes.",
  iv2_trigger_hint_clay:
    "Envoie le résumé, les participants et les actions de chaque réunion enregistrée vers votre webhook Clay dès son traitement.",
  iv2_trigger_hint_zapier:
    "Envoie le résumé de chaque réunion enregistrée vers votre webhook Zapier dès son traitement.",
  iv2_trigger_hint_aircall:
    "Importe chaque appel Aircall terminé pour qu'il soit transcrit et résumé comme une réunion enregistrée.",
  test_error_auth_expired_title: "{connectorName} doit être reconnecté",
  test_error_auth_expired_body:
    "{connectorName} n'accepte plus notre session — en général, le jeton a expiré, l'accès a été révoqué ou l'application a été réinstallée. Un clic suffit pour reconnecter ; vos réglages sont conservés.",
  test_error_permission_denied_title: "{connectorName} a refusé l'accès",
  test_error_permission_denied_body:
    "Quorvel AI est connecté, mais {connectorName} ne l'autorise pas à écrire dans cette destination. Reconnectez-vous en accordant les autorisations demandées, ou choisissez une destination accessible en écriture.",
  test_error_config_missing_title: "Presque fini — choisissez d'abord une destination",
  test_error_config_missing_body:
    "Choisissez dans les réglages ci-dessous où doivent aller les exports vers {connectorName}, enregistrez, puis relancez le test.",
  test_error_rate_limited_title: "Trop de requêtes pour le moment",
  test_error_rate_limited_body:
    "{connectorName} nous demande de ralentir. Patientez une minute puis réessayez.",
  test_error_provider_down_title: "{connectorName} rencontre un souci passager",
  test_error_provider_down_body:
    "{connectorName} n'a pas répondu à temps ou a signalé un problème de son côté. C'est généralement temporaire ; réessayez dans quelques minutes.",
  test_error_network_title: "Impossible de joindre le serveur",
  test_error_network_body:
    "Vérifiez votre connexion Internet, puis réessayez. Rien n'a été envoyé à {connectorName}.",
  test_error_slack_not_in_channel_title:
    "Quorvel AI n'est pas encore dans ce canal {connectorName}",
  test_error_slack_not_in_channel_body:
    "Invitez le bot Quorvel AI dans le canal (par exemple avec /invite dans le canal), puis réessayez.",
  test_error_slack_channel_not_found_title: "Ce canal est introuvable",
  test_error_slack_channel_not_found_body:
    "Le canal {connectorName} enregistré a été supprimé ou n'est plus accessible. Choisissez un autre canal ci-dessous et enregistrez.",
  test_error_slack_is_archived_title: "Ce canal est archivé",
  test_error_slack_is_archived_body:
    "Désarchivez le canal {connectorName} ou choisissez-en un autre ci-dessous, puis réessayez.",
  test_error_slack_channel_not_open_title: "Quorvel AI ne peut pas publier dans ce canal",
  test_error_slack_channel_not_open_body:
    "Le canal {connectorName} n'est pas ouvert au bot Quorvel AI. Ouvrez-le aux applications ou choisissez un autre canal.",
  test_error_slack_restricted_action_title: "Votre espace de travail bloque cette action",
  test_error_slack_restricted_action_body:
    "Un réglage de l'espace de travail {connectorName} empêche Quorvel AI de publier. Demandez à un administrateur d'autoriser les applications à publier dans ce canal.",
  test_error_unknown_title: "Le test n'a pas abouti",
  test_error_unknown_body:
    "Un imprévu est survenu en chemin vers {connectorName}. Votre connexion et vos réglages sont enregistrés, rien n'est perdu.{tail} Réessayez — si l'échec persiste, reconnectez-vous ou contactez le support.",
  test_error_unknown_tail: " Réponse du fournisseur : {rawMessage}.",
  test_error_cta_retry: "Réessayer",
  test_error_cta_reconnect: "Reconnecter",
  toast_integration_authorize_failed: "Échec de l'autorisation de l'intégration",
  toast_integration_disconnect_failed: "Échec de la déconnexion de l'intégration",
  toast_integration_sync_calendar_failed: "Échec de la synchronisation des événements de l'agenda",
};
