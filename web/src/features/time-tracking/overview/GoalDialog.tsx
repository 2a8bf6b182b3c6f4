import { Target02Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState } from 'react'
import { useAppForm } from '@/components/form/app-form'
import { Button } from '@/components/ui/button'
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from '@/components/ui/dialog'
import { Input } from '@/components/ui/input'
import { Label } from '@/components/ui/label'
import { errorMessage } from '@/lib/error-message'
import { useTexts } from '@/lib/use-texts'
import { formatDurationSeconds } from '@/features/time-tracking/time-formats'
import { readGoalText, type GoalPeriod } from './goal-limits'

interface GoalDialogProps {
  open: boolean
  onOpenChange: (open: boolean) => void
  title: string
  period: GoalPeriod
  currentGoalMinutes: number | null
  /** Resolves once the goal is stored; a rejection keeps the dialog open with its reason. */
  onSave: (minutes: number | null) => Promise<unknown>
  isLoading: boolean
}

const goalText = (minutes: number | null) => (minutes ? formatDurationSeconds(minutes * 60) : '')

/** A goal typed as a duration; empty removes it, and a text that is no duration is never saved. */
export function GoalDialog({ open, onOpenChange, ...form }: GoalDialogProps) {
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent className="max-w-[360px]">
        {/* Mounted on each opening, so the text starts again from the stored goal. */}
        <GoalForm {...form} onClose={() => onOpenChange(false)} />
      </DialogContent>
    </Dialog>
  )
}

type GoalFormProps = Omit<GoalDialogProps, 'open' | 'onOpenChange'> & { onClose: () => void }

function GoalForm({ title, period, currentGoalMinutes, onSave, isLoading, onClose }: GoalFormProps) {
  const { t } = useTexts()
  const [failure, setFailure] = useState<string | null>(null)
  const save = async (minutes: number | null) => {
    setFailure(null)
    try {
      await onSave(minutes)
      onClose()
    } catch (error) {
      setFailure(errorMessage(error) || t('errors.tryAgain'))
    }
  }
  const form = useAppForm({
    defaultValues: { text: goalText(currentGoalMinutes) },
    onSubmit: async ({ value }) => {
      const read = readGoalText(value.text, period)
      if (read.kind === 'invalid') return
      await save(read.kind === 'valid' ? read.minutes : null)
    },
  })

  return (
    <form
      className="flex flex-col gap-4"
      onSubmit={(event) => {
        event.preventDefault()
        void form.handleSubmit()
      }}
    >
      <DialogHeader>
        <DialogTitle className="flex items-center gap-2">
          <HugeiconsIcon icon={Target02Icon} className="size-5" />
          {title}
        </DialogTitle>
        <DialogDescription>{t('timeOverview.goalDescription')}</DialogDescription>
      </DialogHeader>
      <form.Field name="text">
        {(field) => {
          const read = readGoalText(field.state.value, period)
          return (
            <div className="flex flex-col gap-2">
              <Label htmlFor="goal-duration">{t('timeOverview.goalLabel')}</Label>
              <Input
                id="goal-duration"
                dir="ltr"
                value={field.state.value}
                placeholder={t('timeOverview.goalPlaceholder')}
                aria-invalid={read.kind === 'invalid' || undefined}
                aria-describedby="goal-duration-preview"
                onChange={(event) => field.handleChange(event.target.value)}
                onBlur={field.handleBlur}
              />
              <p id="goal-duration-preview" className="min-h-5 text-sm" aria-live="polite">
                {read.kind === 'valid' ? (
                  <span className="text-muted-foreground">= {read.parsed.formatted}</span>
                ) : read.kind === 'invalid' ? (
                  <span className="text-destructive">{read.error}</span>
                ) : null}
              </p>
            </div>
          )
        }}
      </form.Field>
      {failure ? (
        <p role="alert" className="text-sm text-destructive">
          {t('timeOverview.saveFailed')}: {failure}
        </p>
      ) : null}
      <DialogFooter>
        {currentGoalMinutes ? (
          <Button
            type="button"
            variant="ghost"
            className="text-destructive hover:text-destructive"
            disabled={isLoading}
            onClick={() => void save(null)}
          >
            {t('timeOverview.clearGoal')}
          </Button>
        ) : null}
        <form.Subscribe selector={(state) => state.values.text}>
          {(text) => (
            <Button type="submit" disabled={isLoading || readGoalText(text, period).kind === 'invalid'}>
              {isLoading ? t('timeOverview.saving') : t('timeOverview.save')}
            </Button>
          )}
        </form.Subscribe>
      </DialogFooter>
    </form>
  )
}
