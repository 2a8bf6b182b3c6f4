import { currentWindowLabel, invoke } from './bridge'

/** Shows the count on the window's taskbar or dock entry; no count clears it. */
export async function setBadgeCount(value?: number): Promise<void> {
  const args: Record<string, unknown> = { label: currentWindowLabel() }
  if (value !== undefined) args.value = value
  await invoke('plugin:window|set_badge_count', args)
}
