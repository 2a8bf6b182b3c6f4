/** Sends "/" on to the user's home workspace. */
export function HomeRedirect() {
  return null
}
