import { Cancel01Icon, StarIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { Button } from '@/components/ui/button'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import { getInitials } from '@/lib/initials'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'

export interface AssigneeRowProps {
  userId: string
  displayName: string
  avatarUrl: string | null | undefined
  isResponsible: boolean
  onMakeResponsible: (userId: string) => void
  onRemove: (userId: string) => void
  disabled?: boolean
  compact?: boolean
  hideRemove?: boolean
}

/** One participant of a task: the star makes them responsible, the cross takes them off the task. */
export function AssigneeRow({
  userId,
  displayName,
  avatarUrl,
  isResponsible,
  onMakeResponsible,
  onRemove,
  disabled = false,
  compact = false,
  hideRemove = false,
}: AssigneeRowProps) {
  const { t } = useTexts()
  const starTitle = isResponsible
    ? t('tasks.assignee.currentlyResponsible')
    : t('tasks.assignee.makeResponsible')
  return (
    <div
      data-slot="assignee-row"
      data-responsible={isResponsible || undefined}
      className={cn(
        'group flex items-center gap-2 rounded-md border',
        compact ? 'px-2 py-1' : 'px-3 py-2',
        isResponsible && 'border-primary bg-primary/5 shadow-sm',
      )}
    >
      <UserAvatar
        userId={userId}
        src={avatarUrl}
        fallback={getInitials(displayName)}
        size={compact ? 'sm' : 'md'}
      />
      <div className="flex min-w-0 flex-1 flex-col">
        <span dir="auto" className={cn('truncate font-medium', compact ? 'text-xs' : 'text-sm')}>
          {displayName}
        </span>
        {isResponsible && !compact ? (
          <span className="text-xs text-primary">{t('tasks.assignee.responsible')}</span>
        ) : null}
      </div>
      <Button
        type="button"
        variant="ghost"
        size="icon"
        className="size-7"
        title={starTitle}
        aria-label={starTitle}
        disabled={disabled || isResponsible}
        onClick={() => onMakeResponsible(userId)}
      >
        <HugeiconsIcon
          icon={StarIcon}
          className={cn('size-4', isResponsible && 'fill-primary text-primary')}
        />
      </Button>
      {!isResponsible && !hideRemove ? (
        <Button
          type="button"
          variant="ghost"
          size="icon"
          className="size-7 opacity-0 group-focus-within:opacity-100 group-hover:opacity-100"
          title={t('tasks.assignee.remove')}
          aria-label={t('tasks.assignee.remove')}
          disabled={disabled}
          onClick={() => onRemove(userId)}
        >
          <HugeiconsIcon icon={Cancel01Icon} className="size-4" />
        </Button>
      ) : null}
    </div>
  )
}
