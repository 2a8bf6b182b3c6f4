import { invoke } from './bridge'
import { listen, type Unlisten } from './event'

/** The links the program was started with, or null when there were none. */
export function getStartupLinks(): Promise<string[] | null> {
  return invoke<string[] | null>('get_startup_deeplink')
}

/** Follows links handed to the running program. */
export function onOpenUrl(handler: (urls: string[]) => void): Promise<Unlisten> {
  return listen<string[]>('deep-link://new-url', (event) => handler(event.payload))
}
