import { isRedirect } from '@tanstack/react-router'

/** Where a guard sends the person (its target and params), or null when it lets them through. */
export async function redirectTarget(run: () => unknown): Promise<unknown> {
  try {
    await run()
  } catch (thrown) {
    if (isRedirect(thrown)) return { to: thrown.options.to, params: thrown.options.params }
    throw thrown
  }
  return null
}
