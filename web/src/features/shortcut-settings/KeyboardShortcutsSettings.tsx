import { RefreshIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState } from 'react'
import { useTranslation } from 'react-i18next'
import { toast } from 'sonner'
import { Button } from '@/components/ui/button'
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from '@/components/ui/card'
import { errorMessage } from '@/lib/error-message'
import {
  DEFAULT_SHORTCUTS,
  formatShortcut,
  isSameShortcut,
  SHORTCUT_DEFINITIONS,
  type ShortcutBinding,
  type ShortcutDefinition,
  type ShortcutId,
} from '@/lib/shortcuts'
import { cn } from '@/lib/utils'
import { useShortcutStore } from '@/stores/shortcut-store'
import { ShortcutRecorder } from './ShortcutRecorder'

const GROUPS = [
  { category: 'voice', headingKey: 'shortcuts.categoryVoice' },
  { category: 'navigation', headingKey: 'shortcuts.categoryNavigation' },
] as const

type Busy = ShortcutId | 'all' | null

/** The account page's card: each configurable shortcut with its recorder and reset. */
export function KeyboardShortcutsSettings() {
  const { t } = useTranslation()
  const overrides = useShortcutStore((state) => state.shortcuts)
  const updateShortcut = useShortcutStore((state) => state.updateShortcut)
  const resetShortcut = useShortcutStore((state) => state.resetShortcut)
  const resetAllShortcuts = useShortcutStore((state) => state.resetAllShortcuts)
  const getShortcut = (id: ShortcutId) => overrides[id] ?? DEFAULT_SHORTCUTS[id]
  const [busy, setBusy] = useState<Busy>(null)

  const run = async (target: Busy, write: () => Promise<void>, done: string, failed: string, log: string) => {
    setBusy(target)
    try {
      await write()
      toast.success(t(done))
    } catch (error) {
      console.error(log, error)
      toast.error(t(failed), { description: errorMessage(error) })
    } finally {
      setBusy(null)
    }
  }

  const save = (id: ShortcutId, binding: ShortcutBinding) =>
    run(
      id,
      () => updateShortcut(id, binding),
      'shortcuts.saved',
      'shortcuts.saveFailed',
      'Failed to save shortcut:',
    )
  const reset = (id: ShortcutId) =>
    run(id, () => resetShortcut(id), 'shortcuts.reset', 'shortcuts.resetFailed', 'Failed to reset shortcut:')
  const resetAll = () =>
    run(
      'all',
      resetAllShortcuts,
      'shortcuts.allReset',
      'shortcuts.resetAllFailed',
      'Failed to reset all shortcuts:',
    )
  const warnConflict = (id: ShortcutId) => {
    const name = SHORTCUT_DEFINITIONS.find((definition) => definition.id === id)?.label ?? id
    toast.warning(t('shortcuts.conflictWarning'), { description: t('shortcuts.alreadyUsedBy', { name }) })
  }

  const allDefault = SHORTCUT_DEFINITIONS.every((d) =>
    isSameShortcut(getShortcut(d.id), DEFAULT_SHORTCUTS[d.id]),
  )

  const row = (definition: ShortcutDefinition) => {
    const current = getShortcut(definition.id)
    const rowBusy = busy === definition.id || busy === 'all'
    return (
      <div
        key={definition.id}
        data-shortcut={definition.id}
        className="flex items-center justify-between gap-4 p-4"
      >
        <div className="min-w-0">
          <p className="font-medium">{t(definition.labelKey, { defaultValue: definition.label })}</p>
          <p className="text-sm text-muted-foreground">
            {t(definition.descriptionKey, { defaultValue: definition.description })}
          </p>
        </div>
        <div className="flex items-start gap-2">
          <Button
            variant="ghost"
            size="sm"
            title={t('shortcuts.resetToDefault', {
              default: formatShortcut(DEFAULT_SHORTCUTS[definition.id]),
            })}
            disabled={rowBusy || isSameShortcut(current, DEFAULT_SHORTCUTS[definition.id])}
            onClick={() => void reset(definition.id)}
            className="mt-1"
          >
            {t('shortcuts.resetLabel')}
          </Button>
          <ShortcutRecorder
            value={current}
            shortcutId={definition.id}
            disabled={rowBusy}
            onChange={(binding) => void save(definition.id, binding)}
            onConflict={warnConflict}
          />
        </div>
      </div>
    )
  }

  return (
    <Card data-slot="keyboard-shortcuts-settings">
      <CardHeader>
        <CardTitle>{t('shortcuts.title')}</CardTitle>
        <CardDescription>{t('shortcuts.description')}</CardDescription>
      </CardHeader>
      <CardContent className="space-y-6">
        {GROUPS.map(({ category, headingKey }) => {
          const definitions = SHORTCUT_DEFINITIONS.filter((d) => d.category === category)
          if (definitions.length === 0) return null
          return (
            <section key={category} className="space-y-2">
              <h3 className="text-sm font-medium text-muted-foreground">{t(headingKey)}</h3>
              <div className="divide-y rounded-lg border">{definitions.map(row)}</div>
            </section>
          )
        })}
        <div className="border-t pt-4">
          <Button
            variant="outline"
            disabled={busy === 'all'}
            onClick={() => void resetAll()}
            className={cn(allDefault && 'invisible')}
          >
            <HugeiconsIcon icon={RefreshIcon} className="size-4" />
            {t('shortcuts.resetAll')}
          </Button>
        </div>
      </CardContent>
    </Card>
  )
}
