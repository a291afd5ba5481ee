// What other features use of the signed-in account.
export { AuthContext, useAuth, type AuthContextValue } from "./authContext";
export { changePassword, deleteAccount, updateProfile } from "./authService";
export type { User } from "./types";
