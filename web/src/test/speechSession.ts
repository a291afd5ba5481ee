// The live speech session as the service must receive it and as the page reports it, for the
// unit and the browser suites alike.

/** The session request's body without translation, as sent: keys in the service's order. */
export const PLAIN_SESSION_BODY =
  '{"encoding":"wav/pcm","bit_depth":16,"sample_rate":16000,"channels":1,"model":"solaria-1",' +
  '"language_config":{"code_switching":true},' +
  '"pre_processing":{"speech_threshold":0.8,"audio_enhancer":false},"endpointing":0.01,' +
  '"maximum_duration_without_endpointing":5,' +
  '"realtime_processing":{"custom_vocabulary":false,"custom_spelling":false,"translation":false,' +
  '"named_entity_recognition":false,"sentiment_analysis":false},"callback":false,' +
  '"messages_config":{"receive_partial_transcripts":true,"receive_final_transcripts":true,' +
  '"receive_speech_events":true,"receive_pre_processing_events":true,' +
  '"receive_realtime_processing_events":true,"receive_post_processing_events":true,' +
  '"receive_acknowledgments":true,"receive_errors":true,"receive_lifecycle_events":true}}';

/** The body that asks for a translation into `target` (the service's code). */
export function translatedSessionBody(target: string): string {
  return PLAIN_SESSION_BODY.replace(
    '"language_config":{"code_switching":true}',
    '"language_config":{"languages":["en"],"code_switching":false}',
  ).replace(
    '"translation":false,"named_entity_recognition":false,"sentiment_analysis":false',
    `"translation":true,"translation_config":{"target_languages":${JSON.stringify([target])}},` +
      '"named_entity_recognition":true,"sentiment_analysis":true',
  );
}

/** The statuses of a session whose socket dropped and whose three reconnects all failed. */
export const RECONNECTS_FAILED_STATUSES = [
  "connecting",
  "connected",
  "reconnecting",
  "reconnecting",
  "reconnecting",
  "error",
] as const;
