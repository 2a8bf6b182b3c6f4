import { invoke } from './bridge'

/** Starts the program again; the current process ends. */
export async function relaunch(): Promise<void> {
  await invoke('plugin:process|restart')
}
