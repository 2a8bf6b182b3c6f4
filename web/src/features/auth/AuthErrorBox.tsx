/** The red-tinted box in which the sign-in forms show what went wrong. */
export function AuthErrorBox({ message }: { message: string | null | undefined }) {
  if (!message) return null
  return (
    <div
      role="alert"
      data-slot="auth-error"
      className="rounded-md border border-destructive/30 bg-destructive/10 p-3 text-sm text-destructive"
    >
      {message}
    </div>
  )
}
