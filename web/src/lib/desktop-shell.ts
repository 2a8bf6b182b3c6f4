import type { UpdateDownloadEvent } from '@/shell/updater'

export type { UpdateDownloadEvent }

export type UpdateCheckResult =
  | { available: false }
  | {
      available: true
      version: string
      body: string
      download: (onProgress?: (event: UpdateDownloadEvent) => void) => Promise<void>
    }

/** True inside the desktop window shell, which injects its script interface and bridge objects. */
export function isDesktopShell(): boolean {
  if (typeof window === 'undefined') return false
  return '__SHELL__' in window || '__SHELL_INTERNALS__' in window
}

interface CloseRequest {
  waitUntil(work: Promise<unknown>): void
}

/**
 * Runs `work` when the person closes the desktop window, which waits for it (a moment at most)
 * before it goes: the window sends the page no "pagehide". Gives the function that stops it.
 */
export function onWindowCloseRequested(work: () => Promise<unknown>): () => void {
  const listener = (event: Event) => (event as CustomEvent<CloseRequest>).detail.waitUntil(work())
  window.addEventListener('shell:close-requested', listener)
  return () => window.removeEventListener('shell:close-requested', listener)
}

export function isMacPlatform(): boolean {
  if (typeof navigator === 'undefined') return false
  return `${navigator.platform} ${navigator.userAgent}`.toLowerCase().includes('mac')
}

export function isDesktopMac(): boolean {
  return isDesktopShell() && isMacPlatform()
}

export async function getAppVersion(): Promise<string | null> {
  if (!isDesktopShell()) return null
  try {
    const { getVersion } = await import('@/shell/app')
    return await getVersion()
  } catch {
    return null
  }
}

/** Shows a positive count on the window's badge and clears it for anything else. */
export async function setBadgeCount(count: number | null | undefined): Promise<void> {
  if (!isDesktopShell()) return
  try {
    const shellWindow = await import('@/shell/window')
    await shellWindow.setBadgeCount(typeof count === 'number' && count > 0 ? count : undefined)
  } catch (error) {
    console.error('Failed to set badge count:', error)
  }
}

export async function checkForUpdate(): Promise<UpdateCheckResult> {
  if (!isDesktopShell()) return { available: false }
  try {
    const updater = await import('@/shell/updater')
    const update = await updater.check()
    if (!update) return { available: false }
    return {
      available: true,
      version: update.version,
      body: update.body ?? '',
      download: (onProgress) => updater.downloadAndInstall(update.rid, onProgress),
    }
  } catch (error) {
    console.error('Failed to check for updates:', error)
    return { available: false }
  }
}

/** Starts the program again (after an installed update); the shell ends this process. */
export async function restartApp(): Promise<void> {
  if (!isDesktopShell()) return
  const { relaunch } = await import('@/shell/process')
  await relaunch()
}
