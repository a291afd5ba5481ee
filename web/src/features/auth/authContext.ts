import { createContext, useContext } from "react";
import type { User } from "./types";

export interface AuthContextValue {
  user: User | null;
  isAuthenticated: boolean;
  isLoading: boolean;
  handleLoginWithEmail: (credentials: {
    email: string;
    password: string;
  }) => Promise<User | undefined>;
  handleSignUpWithEmail: (form: {
    email: string;
    password: string;
    firstName: string;
    lastName: string;
  }) => Promise<User | undefined>;
  handleLoginWithGoogle: () => Promise<void>;
  handleLoginWithApple: () => Promise<void>;
  handleLoginWithMicrosoft: () => Promise<void>;
  handleOAuthCode: (code: string, options?: { provider?: string | undefined }) => Promise<void>;
  logout: () => Promise<void>;
  updateUserState: (partial: Partial<User>) => void;
}

const noop = async () => undefined;
const OUTSIDE_PROVIDER: AuthContextValue = {
  user: null,
  isAuthenticated: false,
  isLoading: true,
  handleLoginWithEmail: noop,
  handleSignUpWithEmail: noop,
  handleLoginWithGoogle: noop,
  handleLoginWithApple: noop,
  handleLoginWithMicrosoft: noop,
  handleOAuthCode: noop,
  logout: noop,
  updateUserState: () => undefined,
};

export const AuthContext = createContext<AuthContextValue>(OUTSIDE_PROVIDER);

export function useAuth(): AuthContextValue {
  return useContext(AuthContext);
}
