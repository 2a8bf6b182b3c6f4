import { invoke } from './bridge'

/** Opens an address with the system's default handler (the system browser for web addresses). */
export async function openWithSystem(path: string): Promise<void> {
  await invoke('plugin:shell|open', { path })
}
