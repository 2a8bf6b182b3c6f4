import { invoke, registerCallback, unregisterCallback } from './bridge'

export interface ShellEvent<T> {
  event: string
  id: number
  payload: T
}

export type Unlisten = () => Promise<void>

/** Listens for a shell event; the answer stops listening. */
export async function listen<T>(event: string, handler: (event: ShellEvent<T>) => void): Promise<Unlisten> {
  const callbackId = registerCallback((message) => handler(message as ShellEvent<T>))
  const eventId = await invoke<number>('plugin:event|listen', {
    event,
    target: { kind: 'Any' },
    handler: callbackId,
  })
  return async () => {
    unregisterCallback(callbackId)
    await invoke('plugin:event|unlisten', { event, eventId })
  }
}
