// The page side of the desktop shell's script bridge. Only the modules in this folder talk to it,
// and they are loaded on demand inside the shell only.

export type ShellCallback = (payload: unknown) => void

export interface ShellInternals {
  invoke(command: string, args?: Record<string, unknown>, options?: Record<string, unknown>): Promise<unknown>
  transformCallback(callback: ShellCallback, once?: boolean): number
  unregisterCallback?(id: number): void
  metadata?: { currentWindow?: { label?: string } }
}

declare global {
  interface Window {
    __SHELL__?: unknown
    __SHELL_INTERNALS__?: ShellInternals
  }
}

function internals(): ShellInternals {
  const bridge = window.__SHELL_INTERNALS__
  if (!bridge) throw new Error('The desktop shell bridge is not available')
  return bridge
}

export function invoke<T>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  return internals().invoke(command, args) as Promise<T>
}

export function registerCallback(callback: ShellCallback, once = false): number {
  return internals().transformCallback(callback, once)
}

export function unregisterCallback(id: number): void {
  internals().unregisterCallback?.(id)
}

/** The label of the window this page runs in. */
export function currentWindowLabel(): string {
  return internals().metadata?.currentWindow?.label ?? 'main'
}

/**
 * A one-way message channel the shell streams replies on (download progress). It travels inside a
 * command's arguments as "__CHANNEL__:<callback id>".
 */
export class Channel<T> {
  readonly id: number

  constructor(onMessage: (message: T) => void = () => {}) {
    this.id = registerCallback((message) => onMessage(message as T))
  }

  close(): void {
    unregisterCallback(this.id)
  }

  toJSON(): string {
    return `__CHANNEL__:${this.id}`
  }
}
