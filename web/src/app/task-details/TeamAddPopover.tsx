import { Add01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import {
  Command,
  CommandEmpty,
  CommandGroup,
  CommandInput,
  CommandItem,
  CommandList,
  CommandSeparator,
} from '@/components/ui/command'
import { Popover, PopoverContent, PopoverTrigger } from '@/components/ui/popover'
import type { FlowMember } from '@/features/flows/api/flow-types'
import type { Group } from '@/features/groups/group-types'
import { addableChoices, shownName, type TaskFormValues } from './task-form'

interface TeamAddPopoverProps {
  members: FlowMember[]
  groups: Group[]
  /** Who and which groups the task already has: they are not offered again. */
  taken: Pick<TaskFormValues, 'participants' | 'groups'>
  onMember: (member: FlowMember) => void
  onGroup: (group: Group) => void
}

/** The team's "Add" button: a search over the flow's members and the workspace's groups not on the task. */
export function TeamAddPopover({ members, groups, taken, onMember, onGroup }: TeamAddPopoverProps) {
  const { t } = useTranslation()
  const [open, setOpen] = useState(false)
  const [search, setSearch] = useState('')
  const choices = addableChoices(search, members, groups, taken)
  const chosen = (pick: () => void) => {
    pick()
    setSearch('')
    setOpen(false)
  }
  return (
    <Popover open={open} onOpenChange={setOpen}>
      <PopoverTrigger asChild>
        <Button type="button" variant="outline" size="sm">
          <HugeiconsIcon icon={Add01Icon} />
          {t('taskDetails.add')}
        </Button>
      </PopoverTrigger>
      <PopoverContent className="w-72 p-0" align="end">
        <Command shouldFilter={false}>
          <CommandInput
            value={search}
            onValueChange={setSearch}
            placeholder={t('taskDetails.searchMembers')}
          />
          <CommandList className="max-h-60">
            <CommandEmpty>
              {choices.nothingLeft ? t('taskDetails.allAssigned') : t('taskDetails.noResults')}
            </CommandEmpty>
            {choices.members.length > 0 ? (
              <CommandGroup heading={t('taskDetails.members')}>
                {choices.members.map((m) => (
                  <CommandItem
                    key={m.user_id}
                    value={`member-${m.user_id}`}
                    onSelect={() => chosen(() => onMember(m))}
                  >
                    <span dir="auto">{shownName(m.kb_profiles, t('tasks.dialog.unknownUser'))}</span>
                  </CommandItem>
                ))}
              </CommandGroup>
            ) : null}
            {choices.members.length > 0 && choices.groups.length > 0 ? <CommandSeparator /> : null}
            {choices.groups.length > 0 ? (
              <CommandGroup heading={t('taskDetails.groups')}>
                {choices.groups.map((g) => (
                  <CommandItem key={g.id} value={`group-${g.id}`} onSelect={() => chosen(() => onGroup(g))}>
                    <span
                      aria-hidden
                      className="size-2 rounded-full"
                      style={{ backgroundColor: g.color ?? undefined }}
                    />
                    <span dir="auto">{g.name}</span>
                  </CommandItem>
                ))}
              </CommandGroup>
            ) : null}
          </CommandList>
        </Command>
      </PopoverContent>
    </Popover>
  )
}
