export interface User {
  id?: string | number;
  email?: string;
  fullName?: string;
  firstName?: string;
  lastName?: string;
  avatar?: string;
  defaultAvatar?: string;
  provider?: string;
  [member: string]: unknown;
}

export interface SignInAnswer {
  data?: { user?: User; accessToken?: string; refreshToken?: string };
}

export interface SignUpAnswer {
  data?: { user?: User };
}

export type OAuthProvider = "google" | "apple" | "microsoft";

export interface AuthErrorRecord {
  code: string;
  message: string;
  details?: unknown;
}
