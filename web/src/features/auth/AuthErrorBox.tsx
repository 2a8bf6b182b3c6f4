/**
 * The red-tinted box in which the sign-in forms show what went wrong. Its place is kept while
 * there is nothing to show, so the card does not jump when a one-line message appears.
 */
export function AuthErrorBox({ message }: { message: string | null | undefined }) {
  return (
    <div data-slot="auth-error-slot" className="min-h-[2.875rem]">
      {message ? (
        <div
          role="alert"
          data-slot="auth-error"
          className="rounded-md border border-destructive/30 bg-destructive/10 p-3 text-sm text-destructive"
        >
          {message}
        </div>
      ) : null}
    </div>
  )
}
